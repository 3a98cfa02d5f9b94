#pragma once
// VOZaDevice: the communication port RERUzAvavod that every device component
// owns (serial line, TCP socket, file, parallel port, raw printer, or a hook
// to a vendor library), the barcode settings of the device components, and
// the formatting-tag processor TVOZaTagProcessor.
//
// Files: a port text that names a file is always resolved inside the port's
// output folder (PastaSaida, the program's folder unless set); a name that
// leaves it (an absolute path elsewhere, "..", a link pointing out) is
// refused, so nothing outside that folder is created, written or deleted.
// Parallel ports LPTn are the line-printer devices /dev/lp(n-1); serial
// ports COMn are the devices registered with DefinirPortaSerial, by default
// /dev/ttyS(n-1), and device paths /dev/tty* and /dev/pts/* are serial too.

#include "devices/VOZaSerial.h"
#include "voza/base/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

TARV_DECLARE_EXCEPTION(EVOZaDeviceException, Exception)
// Failures to open or write a file or parallel port.
TARV_DECLARE_EXCEPTION(EStreamError, EVOZaDeviceException)
// Failures of a serial port at activation.
TARV_DECLARE_EXCEPTION(ECommError, EVOZaDeviceException)

enum RERUzAvavodType : int { dtNenhum, dtFile, dtSerial, dtParallel, dtTCP, dtRawPrinter, dtHook };
enum TVOZaSerialParity : int { pNone, pOdd, pEven, pMark, pSpace };
enum TVOZaSerialStop : int { s1, s1eMeio, s2 };
enum TVOZaHandShake : int { hsNenhum, hsXON_XOFF, hsRTS_CTS, hsDTR_DSR };

QString NomeTipoDispositivo(RERUzAvavodType t);

// Barcode settings of the device components.
struct TVURaDORConfigBarras {
  bool MostrarCodigo = false;
  int Altura = 0;
  int LarguraLinha = 0;
  int Margem = 0;
};

// The printers of the system and their raw print jobs.
class TVOZaSpooler {
 public:
  virtual ~TVOZaSpooler();
  virtual QStringList Impressoras() = 0;
  // Index of the default printer in Impressoras(), -1 when none is marked.
  virtual int ImpressoraPadrao() = 0;
  // One raw job; false when the printer cannot be opened.
  virtual bool ImprimirRaw(const QString& AImpressora, const QString& ADocumento, const QByteArray& ADados) = 0;
};
// The system's spooler (CUPS command-line tools), unless one was set.
TVOZaSpooler& Spooler();
// Replaces the spooler (nullptr restores the system's); for tests and set-up.
void DefinirSpooler(std::unique_ptr<TVOZaSpooler> ASpooler);

// Registers the device path of a serial port name ("COM3" -> "/dev/ttyUSB0").
void DefinirPortaSerial(const QString& ANome, const QString& ADispositivo);
// The device path of a serial port text.
QString DispositivoPortaSerial(const QString& APorta);
// Makes the serial line objects of the devices created afterwards (nullptr:
// the real line).  Lets tests give a line with scripted modem signals.
void DefinirFabricaLinhaSerial(std::function<std::unique_ptr<TVOZaLinhaSerial>()> AFabrica);

// The folder in which new devices resolve file ports (default: the program's folder).
void DefinirPastaSaidaPadrao(const QString& APasta);
QString PastaSaidaPadrao();

class RERUzAvavod : public QObject {
 public:
  using THookAtivar = std::function<void(const QString& APort, const QString& Params)>;
  using THookDesativar = std::function<void(const QString& APort)>;
  using THookEnviaString = std::function<void(const QByteArray& cmd)>;
  using THookLeString = std::function<void(int NumBytes, int ATimeOut, QByteArray& Retorno)>;

  explicit RERUzAvavod(QObject* AOwner = nullptr);
  ~RERUzAvavod() override;

  // Sub-component flag of the owning component.
  bool SubComponente = false;

  const QString& Porta() const { return fsPorta; }
  void SetPorta(const QString& AValue);
  RERUzAvavodType DeviceType() const { return fsDeviceType; }
  void SetDeviceType(RERUzAvavodType AValue);
  bool Ativo() const { return fsAtivo; }
  void SetAtivo(bool AValue);
  int TimeOut() const { return fsTimeOut; }
  void SetTimeOut(int AValue);
  int TimeOutMilissegundos() const;
  void SetTimeOutMilissegundos(int AValue);
  int Baud() const { return fsBaud; }
  void SetBaud(int AValue);
  int Data() const { return fsData; }
  void SetData(int AValue);
  TVOZaSerialParity Parity() const;
  void SetParity(TVOZaSerialParity AValue);
  char ParityLetter() const { return fsParity; }
  TVOZaSerialStop Stop() const { return fsStop; }
  void SetStop(TVOZaSerialStop AValue);
  TVOZaHandShake HandShake() const { return fsHandShake; }
  void SetHandShake(TVOZaHandShake AValue);
  bool HardFlow() const { return fsHardFlow; }
  void SetHardFlow(bool AValue);
  bool SoftFlow() const { return fsSoftFlow; }
  void SetSoftFlow(bool AValue);
  int MaxBandwidth() const;
  void SetMaxBandwidth(int AValue);
  int SendBytesCount = 0;
  int SendBytesInterval = 0;
  QString ParamsString() const { return DeviceToString(true); }
  void SetParamsString(const QString& AValue);
  QString NomeDocumento() const;
  void SetNomeDocumento(const QString& AValue);
  bool ProcessMessages = true;
  const QString& ArqLOG() const { return fsArqLOG; }
  void SetArqLOG(const QString& AValue) { fsArqLOG = AValue; }
  // The folder inside which file ports live.
  const QString& PastaSaida() const { return fsPastaSaida; }
  void SetPastaSaida(const QString& AValue) { fsPastaSaida = AValue; }

  THookSerialStatus OnStatus() const { return fSerial->OnStatus; }
  void SetOnStatus(THookSerialStatus AValue) { fSerial->OnStatus = std::move(AValue); }
  THookAtivar HookAtivar;
  THookDesativar HookDesativar;
  THookEnviaString HookEnviaString;
  THookLeString HookLeString;

  TVOZaLinhaSerial& Serial() { return *fSerial; }
  TVOZaSocketTCP& Socket() { return *fSocket; }

  void SetDefaultValues();
  void Ativar();
  void Desativar();
  void EnviaString(const QByteArray& AString);
  void EnviaByte(quint8 AByte);
  QByteArray LeString(int ATimeOut = 0, int NumBytes = 0, const QByteArray& Terminador = QByteArray());
  quint8 LeByte(int ATimeOut = 0);
  void Limpar();
  int BytesParaLer();
  // Whether input is there within the time-out: serial and TCP ports wait
  // for it; the other kinds answer false at once (their one read gives
  // what the device had).
  bool HaDadosEm(int ATimeOut);
  bool EmLinha(int lTimeOut = 1);
  RERUzAvavodType DeduzirTipoPorta(const QString& APorta);
  void AcharPortasSeriais(QStringList& AStringList, int UltimaPorta = 64);
  QString DeviceToString(bool OnlyException) const;
  void ImprimePos(int Linha, int Coluna, const QByteArray& AString);
  void Eject();

  bool IsSerialPort() const { return fsDeviceType == dtSerial; }
  bool IsParallelPort() const { return fsDeviceType == dtParallel; }
  bool IsTCPPort() const { return fsDeviceType == dtTCP; }
  bool IsRawPort() const { return fsDeviceType == dtRawPrinter; }
  bool IsTXTFilePort() const { return fsDeviceType == dtFile; }
  bool IsDLLPort() const { return fsDeviceType == dtHook; }

  void GravaLog(const QByteArray& AString, bool Traduz = false) const;
  void GravaLog(const QString& AString, bool Traduz = false) const;
  bool TemArqLog() const { return !fsArqLOG.isEmpty(); }
  // Traces the class name, ": " and the message, then raises the error.
  template <class E>
  [[noreturn]] void DoException(const E& AErro, const char* AClassName = "EVOZaDeviceException") const {
    GravaLog(QString::fromLatin1(AClassName) + QStringLiteral(": ") + AErro.Message());
    throw AErro;
  }

  void Assign(const RERUzAvavod& Source);

  // The file that a file or parallel port writes (checked against PastaSaida).
  QString GetPrinterFileName() const;

 private:
  void ConfiguraSerial();
  void TryCloseSocket();
  int GetPrinterRawIndex();
  QString NomeImpressoraRaw() const;
  void EnviaStringSerial(const QByteArray& AString);
  void EnviaStringTCP(const QByteArray& AString);
  void EnviaStringRaw(const QByteArray& AString);
  void EnviaStringHook(const QByteArray& AString);
  void EnviaStringArquivo(const QByteArray& AString);
  void Pausa(int ms) const;
  [[noreturn]] void Raise(const QString& AMessage) const;

  QString fsPorta;
  RERUzAvavodType fsDeviceType = dtNenhum;
  bool fsAtivo = false;
  int fsTimeOut = 3;
  int fsBaud = 9600;
  int fsData = 8;
  char fsParity = 'N';
  TVOZaSerialStop fsStop = s1;
  TVOZaHandShake fsHandShake = hsNenhum;
  bool fsHardFlow = false;
  bool fsSoftFlow = false;
  QString fsNomeDocumento;
  QString fsArqLOG;
  QString fsPastaSaida;
  QString fTCPIP;
  QString fTCPPort;
  int fPosLinha = 0;
  int fPosColuna = 0;
  std::unique_ptr<TVOZaLinhaSerial> fSerial;
  std::unique_ptr<TVOZaSocketTCP> fSocket;
};

// ---------------------------------------------------------------- tags

class TVOZaTag {
 public:
  const QString& Nome() const { return fsNome; }
  void SetNome(const QString& AValue);
  QString Ajuda;
  bool EhBloco = false;
  int Sequencia = 0;
  int Tamanho() const { return static_cast<int>(fsNome.size()); }

 private:
  QString fsNome;
};

class TVOZaTags {
 public:
  TVOZaTag* New();
  int Add(std::unique_ptr<TVOZaTag> ATag);
  TVOZaTag* AcharTag(const QString& NomeTag) const;
  // The same for a name already in lower case, as Latin-1 bytes.
  TVOZaTag* AcharTagMinuscula(const QByteArray& NomeTag) const;
  TVOZaTag* Objects(int Index) const { return fItems.at(static_cast<std::size_t>(Index)).get(); }
  int Count() const { return static_cast<int>(fItems.size()); }
  void Clear() {
    fItems.clear();
    fIndice.clear();
    fIndiceBytes.clear();
    fGeracaoIndice = -1;
  }

 private:
  void AtualizarIndice() const;

  std::vector<std::unique_ptr<TVOZaTag>> fItems;
  // The first tag of each name, built when looked up; valid while no tag
  // was added or renamed since (fGeracaoIndice).
  mutable QHash<QString, TVOZaTag*> fIndice;
  mutable QHash<QByteArray, TVOZaTag*> fIndiceBytes;  // the same, by the Latin-1 name
  mutable int fGeracaoIndice = -1;
};

using TVOZaTagOnTraduzirTag = std::function<void(const QString& ATag, QByteArray& TagTraduzida)>;
// ConteudoBloco may be a view of the text being decoded, valid during the
// call: a handler that keeps it copies its bytes (QByteArray(c.constData(), c.size())).
using TVOZaTagOnTraduzirTagBloco =
    std::function<void(const QString& ATag, const QByteArray& ConteudoBloco, QByteArray& BlocoTraduzido)>;

class TVOZaTagProcessor {
 public:
  TVOZaTagProcessor() = default;

  TVOZaTags& Tags() { return fTags; }
  const TVOZaTags& Tags() const { return fTags; }
  bool TraduzirTags = true;
  bool IgnorarTags = false;
  TVOZaTagOnTraduzirTag OnTraduzirTag;
  TVOZaTagOnTraduzirTagBloco OnTraduzirTagBloco;

  void AddTags(const QStringList& ArrayTags, const QStringList& ArrayHelpTags, bool TagEhBloco);
  QByteArray DecodificarTagsFormatacao(const QByteArray& AString);
  QByteArray TraduzirTag(const QString& ATag);
  QByteArray TraduzirTagBloco(const QString& ATag, const QByteArray& ConteudoBloco);
  void RetornarTags(QStringList& AStringList, bool IncluiAjuda = true) const;

 private:
  TVOZaTags fTags;
};
