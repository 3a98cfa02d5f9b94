/*
 * Moves bytes over a serial line, TCP, a raw print queue, a file, a parallel port or the caller's
 * hooks, and turns formatting tags into device bytes. Setting the port deduces the device type
 * from its name, and that type picks the route for opening, writing, reading and closing. Line
 * settings are stored and passed to the serial line while it is open. Process-wide settings share
 * one lock; a device takes its line factory and output folder from them when constructed. Tag
 * decoding stands apart and gets its translations from callbacks.
 */
#include "devices/VOZaDevice.h"

#include <algorithm>
#include <cstring>

#include "devices/VOZaDeviceUtil.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include <mutex>

using VOZaDeviceUtil::AnexarLog;
using VOZaDeviceUtil::DeAnsi;
using VOZaDeviceUtil::HoraLog;
using VOZaDeviceUtil::Legivel;
using VOZaDeviceUtil::ParaAnsi;
using VOZaDeviceUtil::Pausar;

// ---------------------------------------------------------------- process-wide settings

namespace {

// lock guards the other four members. An empty spooler, line factory or folder means the default,
// which is filled in where the value is used.
struct Configuracao {
  std::mutex lock;
  std::unique_ptr<TVOZaSpooler> spooler;
  QMap<QString, QString> portasSeriais;
  std::function<std::unique_ptr<TVOZaLinhaSerial>()> fabricaLinha;
  QString pastaSaida;
};
Configuracao& Config() {
  static Configuracao c;
  return c;
}

// The CUPS command-line tools: lpstat lists the printers and the default, lp
// takes a raw job on its standard input.  Arguments go as a list, never
// through a shell.
class TVOZaSpoolerCUPS : public TVOZaSpooler {
 public:
  QStringList Impressoras() override {
    QStringList out;
    const QByteArray text = Executar(QStringLiteral("lpstat"), {QStringLiteral("-e")}, {});
    for (const QByteArray& line : text.split('\n'))
      if (!line.trimmed().isEmpty()) out << QString::fromLocal8Bit(line.trimmed());
    return out;
  }
  // lpstat -d answers with the printer's name after a colon; a text without a colon means no
  // default. The result is a position in Impressoras(), and -1 also when the default is not in
  // that list.
  int ImpressoraPadrao() override {
    const QString text = QString::fromLocal8Bit(Executar(QStringLiteral("lpstat"), {QStringLiteral("-d")}, {}));
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) return -1;
    return Impressoras().indexOf(text.mid(colon + 1).trimmed());
  }
  // code starts at -1 and Executar sets it when the program has ended, so a failed start or a
  // time-out counts as not printed. The raw option asks for the bytes to pass unfiltered.
  bool ImprimirRaw(const QString& AImpressora, const QString& ADocumento, const QByteArray& ADados) override {
    int code = -1;
    Executar(QStringLiteral("lp"),
             {QStringLiteral("-d"), AImpressora, QStringLiteral("-t"), ADocumento, QStringLiteral("-o"),
              QStringLiteral("raw")},
             ADados, &code);
    return code == 0;
  }

 private:
  // Runs a program and returns its standard output. If it does not start within 5 seconds or does
  // not end within 30, the result is empty and codigo keeps the caller's value.
  static QByteArray Executar(const QString& programa, const QStringList& args, const QByteArray& entrada,
                             int* codigo = nullptr) {
    QProcess p;
    p.start(programa, args);
    if (!p.waitForStarted(5000)) return {};
    if (!entrada.isEmpty()) p.write(entrada);
    // Ends the program's input. lp reads its job up to the end of input and would otherwise wait
    // until the 30 seconds are over.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
      p.kill();
      p.waitForFinished(1000);
      return {};
    }
    if (codigo) *codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
  }
};

bool StartsWithCI(const QString& s, const QString& prefix) { return s.startsWith(prefix, Qt::CaseInsensitive); }

QString SemPrefixo(const QString& s, const QString& prefix) {
  return StartsWithCI(s, prefix) ? s.mid(prefix.size()) : s;
}

QString BoolStr(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

const char* NomeParidade(char p) {
  switch (p) {
    case 'O': return "pOdd";
    case 'E': return "pEven";
    case 'M': return "pMark";
    case 'S': return "pSpace";
    default: return "pNone";
  }
}
const char* NomeStop(TVOZaSerialStop s) { return s == s1 ? "s1" : s == s1eMeio ? "s1eMeio" : "s2"; }
const char* NomeHandShake(TVOZaHandShake h) {
  switch (h) {
    case hsXON_XOFF: return "hsXON_XOFF";
    case hsRTS_CTS: return "hsRTS_CTS";
    case hsDTR_DSR: return "hsDTR_DSR";
    default: return "hsNenhum";
  }
}

}  // namespace

TVOZaSpooler::~TVOZaSpooler() = default;

// The lock covers the creation and not the later use of the reference. DefinirSpooler destroys the
// object it replaces, so the reference must not be kept across that call.
TVOZaSpooler& Spooler() {
  auto& c = Config();
  std::lock_guard g(c.lock);
  if (!c.spooler) c.spooler = std::make_unique<TVOZaSpoolerCUPS>();
  return *c.spooler;
}

void DefinirSpooler(std::unique_ptr<TVOZaSpooler> ASpooler) {
  auto& c = Config();
  std::lock_guard g(c.lock);
  c.spooler = std::move(ASpooler);
}

void DefinirPortaSerial(const QString& ANome, const QString& ADispositivo) {
  auto& c = Config();
  std::lock_guard g(c.lock);
  if (ADispositivo.isEmpty())
    c.portasSeriais.remove(ANome.toUpper());
  else
    c.portasSeriais.insert(ANome.toUpper(), ADispositivo);
}

// The table set by DefinirPortaSerial comes first; then COMn maps to /dev/ttyS with n - 1, so COM3
// is /dev/ttyS2 and \\.\COM10 is /dev/ttyS9. Other names pass unchanged.
QString DispositivoPortaSerial(const QString& APorta) {
  auto& c = Config();
  {
    std::lock_guard g(c.lock);
    const auto it = c.portasSeriais.constFind(APorta.toUpper());
    if (it != c.portasSeriais.constEnd()) return *it;
  }
  static const QRegularExpression com(QStringLiteral("^(?:\\\\\\\\\\.\\\\)?COM(\\d+)$"),
                                      QRegularExpression::CaseInsensitiveOption);
  const auto m = com.match(APorta);
  if (m.hasMatch()) return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
  return APorta;
}

void DefinirFabricaLinhaSerial(std::function<std::unique_ptr<TVOZaLinhaSerial>()> AFabrica) {
  auto& c = Config();
  std::lock_guard g(c.lock);
  c.fabricaLinha = std::move(AFabrica);
}

void DefinirPastaSaidaPadrao(const QString& APasta) {
  auto& c = Config();
  std::lock_guard g(c.lock);
  c.pastaSaida = APasta;
}

QString PastaSaidaPadrao() {
  auto& c = Config();
  std::lock_guard g(c.lock);
  if (!c.pastaSaida.isEmpty()) return c.pastaSaida;
  return PastaAplicacao();
}

QString NomeTipoDispositivo(RERUzAvavodType t) {
  switch (t) {
    case dtFile: return QStringLiteral("dtFile");
    case dtSerial: return QStringLiteral("dtSerial");
    case dtParallel: return QStringLiteral("dtParallel");
    case dtTCP: return QStringLiteral("dtTCP");
    case dtRawPrinter: return QStringLiteral("dtRawPrinter");
    case dtHook: return QStringLiteral("dtHook");
    default: return QStringLiteral("dtNenhum");
  }
}

// ---------------------------------------------------------------- RERUzAvavod

RERUzAvavod::RERUzAvavod(QObject* AOwner) : QObject(AOwner) {
  {
    // The factory runs with the lock held, and the mutex is not recursive, so it must not call
    // functions that take this lock, such as Spooler() or PastaSaidaPadrao().
    auto& c = Config();
    std::lock_guard g(c.lock);
    fSerial = c.fabricaLinha ? c.fabricaLinha() : nullptr;
  }
  if (!fSerial) fSerial = std::make_unique<TVOZaLinhaSerial>();
  fSocket = std::make_unique<TVOZaSocketTCP>();
  fSerial->RaiseExcept = true;
  fSocket->RaiseExcept = true;
  fsPastaSaida = PastaSaidaPadrao();
  SetDefaultValues();
}

RERUzAvavod::~RERUzAvavod() {
  GravaLog(QStringLiteral("Destroy"));
  fSerial.reset();
  fSocket.reset();
}

void RERUzAvavod::GravaLog(const QByteArray& AString, bool Traduz) const {
  if (fsArqLOG.isEmpty()) return;
  AnexarLog(fsArqLOG, QStringLiteral("-- ") + HoraLog() + QLatin1Char(' ') + (Traduz ? Legivel(AString) : DeAnsi(AString)));
}

void RERUzAvavod::GravaLog(const QString& AString, bool Traduz) const {
  if (fsArqLOG.isEmpty()) return;
  GravaLog(ParaAnsi(AString), Traduz);
}

// Logs and throws, so it does not return. The setters depend on this: a refused value is not
// stored, because the assignment follows the check.
void RERUzAvavod::Raise(const QString& AMessage) const {
  GravaLog(QStringLiteral("EVOZaDeviceException: ") + AMessage);
  throw EVOZaDeviceException(AMessage);
}

void RERUzAvavod::SetDefaultValues() {
  GravaLog(QStringLiteral("SetDefaultValues"));
  fsBaud = 9600;
  fsData = 8;
  fsParity = 'N';
  fsStop = s1;
  fsHandShake = hsNenhum;
  fsHardFlow = false;
  fsSoftFlow = false;
  fPosLinha = 0;
  fPosColuna = 0;
}

namespace {
// A path that leads to a serial line, whatever its name: a link a shop made
// (or the system's stable /dev/serial/by-id/... name) to a terminal device.
bool NomeiaPortaSerial(const QString& APorta) {
  if (!APorta.startsWith(QLatin1Char('/'))) return false;
  const QFileInfo info(APorta);
  if (!info.isSymLink()) return false;
  // For a broken link canonicalFilePath is empty, so both comparisons fail and the path does not
  // count as serial.
  const QString alvo = info.canonicalFilePath();
  return alvo.startsWith(QLatin1String("/dev/tty")) || alvo.startsWith(QLatin1String("/dev/pts/"));
}
}  // namespace

// The order of the tests decides names that fit several: COM1.TXT is a file because the ending is
// tested before COM. The spooler is asked late, after the tests that need no outside program. A
// name with slashes or backslashes ends as a file if it is not a listed printer, so a shared
// printer's name stays raw. A name that fits nothing gives dtNenhum, which Ativar refuses.
RERUzAvavodType RERUzAvavod::DeduzirTipoPorta(const QString& APorta) {
  GravaLog(QStringLiteral("DeduzirTipoPorta(") + APorta + QLatin1Char(')'));
  const QString up = APorta.trimmed().toUpper();
  RERUzAvavodType t = dtNenhum;
  if (APorta == QLatin1String("*"))
    t = dtRawPrinter;
  else if (up.startsWith(QLatin1String("TCP:")))
    t = dtTCP;
  else if (up.startsWith(QLatin1String("RAW:")))
    t = dtRawPrinter;
  else if (up.endsWith(QLatin1String(".TXT")) || up.startsWith(QLatin1String("FILE:")))
    t = dtFile;
  else if (up.startsWith(QLatin1String("LPT")) || up.startsWith(QLatin1String("/DEV/USB/LP")) ||
           up.startsWith(QLatin1String("/DEV/LP")))
    t = dtParallel;
  else if (up.startsWith(QLatin1String("COM")) || APorta.startsWith(QLatin1String("\\\\.\\")) ||
           up.startsWith(QLatin1String("/DEV/TTY")) || up.startsWith(QLatin1String("/DEV/PTS/")) ||
           up.startsWith(QLatin1String("/DEV/SERIAL/")) || NomeiaPortaSerial(APorta))
    t = dtSerial;
  else if (!up.isEmpty() && QStringLiteral("USB|DLL").contains(up.left(3)))
    t = dtHook;
  else if (!APorta.isEmpty() && Spooler().Impressoras().contains(APorta, Qt::CaseInsensitive))
    t = dtRawPrinter;
  else if (APorta.contains(QLatin1Char('\\')) || APorta.contains(QLatin1Char('/')))
    t = dtFile;
  GravaLog(QStringLiteral("  ") + NomeTipoDispositivo(t));
  return t;
}

// Names starting with LPT or COM are stored in upper case, com3 as COM3; paths and printer names
// keep their case. The type is deduced again, so one set earlier by SetDeviceType is lost.
void RERUzAvavod::SetPorta(const QString& AValue) {
  if (AValue == fsPorta) return;
  GravaLog(QStringLiteral("SetPorta(") + AValue + QLatin1Char(')'));
  // Closing goes by the current type, so a change while open would leave the former line or socket
  // open.
  if (fsAtivo) Raise(QStringLiteral("Não é possível mudar a Porta com o Dispositivo Ativo"));
  if (StartsWithCI(AValue, QStringLiteral("LPT")) || StartsWithCI(AValue, QStringLiteral("COM")))
    fsPorta = AValue.toUpper();
  else
    fsPorta = AValue;
  fsDeviceType = DeduzirTipoPorta(fsPorta);
}

// The wanted type must fit the port's name. TCP, raw printer and hook have to equal the deduced
// type. File and serial are accepted for a name that was recognised as neither of the two, such as
// a plain word that fits no rule. Parallel and none go with any name.
void RERUzAvavod::SetDeviceType(RERUzAvavodType AValue) {
  if (AValue == fsDeviceType) return;
  if (TemArqLog()) GravaLog(QStringLiteral("SetDeviceType(") + NomeTipoDispositivo(AValue) + QLatin1Char(')'));
  const RERUzAvavodType deduzido = DeduzirTipoPorta(fsPorta);
  bool aceito = true;
  switch (AValue) {
    case dtTCP:
    case dtRawPrinter:
    case dtHook: aceito = deduzido == AValue; break;
    case dtFile:
    case dtSerial: aceito = deduzido != dtFile && deduzido != dtSerial; break;
    default: break;
  }
  if (!aceito) Raise(QStringLiteral("Tipo de dispositivo informado não condiz com o valor da Porta"));
  fsDeviceType = AValue;
}

void RERUzAvavod::SetAtivo(bool AValue) {
  if (AValue)
    Ativar();
  else
    Desativar();
}

// Turns the port into the path to open, or throws EStreamError. For a parallel port it is the
// printer device; otherwise the result lies inside the output folder: with the folder /var/saida,
// FILE:a\b.txt becomes /var/saida/a/b.txt, provided /var/saida/a exists.
QString RERUzAvavod::GetPrinterFileName() const {
  const QString nome = SemPrefixo(fsPorta, QStringLiteral("FILE:"));
  if (fsDeviceType == dtParallel) {
    static const QRegularExpression lpt(QStringLiteral("^LPT(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = lpt.match(nome.trimmed());
    if (m.hasMatch()) return QStringLiteral("/dev/lp%1").arg(qMax(0, m.captured(1).toInt() - 1));
    // A printer device of this machine (/dev/usb/lp0, /dev/lp0) is written as it is.
    static const QRegularExpression dispositivo(QStringLiteral("^/dev/(usb/)?lp\\d+$"));
    if (dispositivo.match(nome.trimmed()).hasMatch()) return nome.trimmed();
  }
  QString caminho = nome;
  caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (caminho.trimmed().isEmpty()) throw EStreamError(QStringLiteral("Nome de arquivo não informado"));
  // Tested part by part and before cleanPath, which would fold the .. away. A name such as
  // a..b.txt has no such part and passes.
  const QStringList partes = caminho.split(QLatin1Char('/'));
  if (partes.contains(QStringLiteral("..")))
    throw EStreamError(QStringLiteral("Arquivo fora da pasta de saída: %1").arg(nome));
  // Links in the folder's own path are resolved, because the parent and target below are compared
  // in resolved form. A folder that does not exist gives an empty text and is refused.
  const QString pasta = QFileInfo(fsPastaSaida).canonicalFilePath();
  if (pasta.isEmpty()) throw EStreamError(QStringLiteral("Pasta de saída não encontrada: %1").arg(fsPastaSaida));
  const QString alvo = QDir::cleanPath(QDir::isAbsolutePath(caminho) ? caminho : pasta + QLatin1Char('/') + caminho);
  // The added slash keeps a sibling out: /var/saida2/x starts with /var/saida but not with
  // /var/saida/.
  auto dentro = [&pasta](const QString& p) { return p == pasta || p.startsWith(pasta + QLatin1Char('/')); };
  const QFileInfo info(alvo);
  const QString pai = QFileInfo(info.absolutePath()).canonicalFilePath();
  bool ok = !pai.isEmpty() && dentro(pai);
  // exists() is false for a broken link, so isSymLink() is asked too; its resolved path is empty
  // and the name is refused.
  if (ok && (info.exists() || info.isSymLink())) {
    const QString real = info.canonicalFilePath();
    ok = !real.isEmpty() && dentro(real);
  }
  if (!ok || alvo == pasta) throw EStreamError(QStringLiteral("Arquivo fora da pasta de saída: %1").arg(nome));
  return pai + QLatin1Char('/') + info.fileName();
}

// fsAtivo becomes true at the very end, so an exception on the way leaves the device inactive and
// Ativar can be called again.
void RERUzAvavod::Ativar() {
  if (fsAtivo) return;
  GravaLog(QStringLiteral("Ativar - Porta:") + fsPorta);
  if (fsPorta.trimmed().isEmpty() || fsDeviceType == dtNenhum) Raise(QStringLiteral("Porta não definida"));

  switch (fsDeviceType) {
    case dtFile:
    case dtParallel: {
      try {
        const QString arq = GetPrinterFileName();
        GravaLog(QStringLiteral("GetPrinterFileName: ") + arq);
        GravaLog(QStringLiteral("  NomeArq: ") + arq);
        // A new activation starts a new file, and EnviaStringArquivo then appends to it. A
        // parallel port's device entry must not be removed, hence the test for dtFile.
        if (fsDeviceType == dtFile && QFileInfo::exists(arq)) {
          GravaLog(QStringLiteral("  DeleteFile(") + arq + QLatin1Char(')'));
          QFile::remove(arq);
        }
        QFile f(arq);
        // A parallel port is a device that exists: it is never created.
        if (!f.open(fsDeviceType == dtParallel ? (QIODevice::WriteOnly | QIODevice::ExistingOnly)
                                               : (QIODevice::WriteOnly | QIODevice::Append))) {
          if (fsDeviceType == dtParallel)
            throw EStreamError(QStringLiteral("Porta %1 não acessível").arg(fsPorta));
          throw EStreamError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arq, f.errorString()));
        }
      } catch (const EStreamError& e) {
        DoException(e, "EStreamError");
      }
      break;
    }
    case dtSerial: {
      TryCloseSocket();
      fSerial->DeadlockTimeout = fsTimeOut * 1000;
      GravaLog(QStringLiteral("  Serial.Connect(") + fsPorta + QLatin1Char(')'));
      try {
        // The order matters: ConfiguraSerial does nothing on a closed line, and the purge comes
        // last to drop bytes received before the settings were in force.
        fSerial->Connect(DispositivoPortaSerial(fsPorta));
        ConfiguraSerial();
        fSerial->Purge();
      } catch (const EVOZaSerialError& e) {
        // Configuring or purging can fail after the port was opened, so it is closed before the
        // error is reported.
        TryCloseSocket();
        if (e.ErrorCode == ErrPortNotFound)
          DoException(ECommError(QStringLiteral("Porta %1 não encontrada").arg(fsPorta)), "ECommError");
        DoException(ECommError(e.Message()), "ECommError");
      } catch (const Exception& e) {
        TryCloseSocket();
        DoException(EVOZaDeviceException(QStringLiteral("Exception: ") + e.Message()));
      }
      break;
    }
    case dtTCP: {
      // Skips the four characters of TCP:. From TCP:cozinha:9101 come the host cozinha and the
      // port 9101; without a port, or with a blank one, 9100 is used. Five characters are enough
      // for the highest port, 65535.
      const QString resto = fsPorta.mid(4);
      const int colon = resto.indexOf(QLatin1Char(':'));
      fTCPIP = colon < 0 ? resto : resto.left(colon);
      fTCPPort = colon < 0 ? QString() : resto.mid(colon + 1).left(5);
      if (fTCPPort.trimmed().isEmpty()) fTCPPort = QStringLiteral("9100");
      TryCloseSocket();
      fSocket->ConnectionTimeout = fsTimeOut * 1000;
      GravaLog(QStringLiteral("  Socket.Connect(") + fTCPIP + QStringLiteral(", ") + fTCPPort + QLatin1Char(')'));
      fSocket->Connect(fTCPIP, fTCPPort);
      fSocket->Purge();
      break;
    }
    // Checks that the printer exists, with an exception if not. Nothing stays open, since each
    // text goes to the spooler as a job of its own.
    case dtRawPrinter: GetPrinterRawIndex(); break;
    case dtHook:
      if (HookAtivar) HookAtivar(fsPorta, DeviceToString(false));
      break;
    default: break;
  }
  fsAtivo = true;
}

// Closes the line or socket of the current type and ignores errors while doing so. RaiseExcept
// returns to true afterwards because Ativar relies on exceptions to learn of a failed connection.
// The other types hold no open channel and pass through.
void RERUzAvavod::TryCloseSocket() {
  if (fsDeviceType == dtSerial) {
    GravaLog(QStringLiteral("TryCloseSocket - Serial"));
    fSerial->RaiseExcept = false;
    try {
      if (fSerial->InstanceActive()) {
        GravaLog(QStringLiteral("  Serial.InstanceActive"));
        GravaLog(QStringLiteral("  Serial.CloseSocket"));
        fSerial->CloseSocket();
      }
    } catch (...) {
    }
    fSerial->RaiseExcept = true;
  } else if (fsDeviceType == dtTCP) {
    GravaLog(QStringLiteral("TryCloseSocket - TCP"));
    fSocket->RaiseExcept = false;
    try {
      fSocket->CloseSocket();
    } catch (...) {
    }
    fSocket->RaiseExcept = true;
  }
}

void RERUzAvavod::Desativar() {
  if (!fsAtivo) return;
  GravaLog(QStringLiteral("Desativar"));
  if (fsDeviceType == dtHook) {
    if (HookDesativar) HookDesativar(fsPorta);
  } else {
    TryCloseSocket();
  }
  fsAtivo = false;
}

// The setters call this after a change: on an open line the new value acts at once, on a closed
// one it waits in the fields until Ativar. The signal line is raised after Config, which comes
// first to set the port up.
void RERUzAvavod::ConfiguraSerial() {
  if (!fSerial->InstanceActive()) return;
  GravaLog(QStringLiteral("ConfiguraSerial"));
  fSerial->Config(fsBaud, fsData, fsParity, static_cast<int>(fsStop), fsSoftFlow, fsHardFlow);
  if (fsHandShake == hsRTS_CTS) {
    GravaLog(QStringLiteral("  Serial.RTS"));
    fSerial->SetRTS(true);
  } else if (fsHandShake == hsDTR_DSR) {
    GravaLog(QStringLiteral("  Serial.DTR"));
    fSerial->SetDTR(true);
  }
}

// The range is tested before the value is stored, so after an exception the former speed stays. An
// equal value returns early and leaves the line alone.
void RERUzAvavod::SetBaud(int AValue) {
  if (AValue == fsBaud) return;
  GravaLog(QStringLiteral("SetBaud(%1)").arg(AValue));
  if (AValue < 50 || AValue > 4000000)
    Raise(QStringLiteral("Valor deve estar na faixa de 50 a 4000000.\nNormalmente os equipamentos Seriais utilizam: 9600"));
  fsBaud = AValue;
  ConfiguraSerial();
}

void RERUzAvavod::SetData(int AValue) {
  if (AValue == fsData) return;
  GravaLog(QStringLiteral("SetData(%1)").arg(AValue));
  if (AValue < 5 || AValue > 8)
    Raise(QStringLiteral("Valor deve estar na faixa de 5 a 8.\nNormalmente os equipamentos Seriais utilizam: 7 ou 8"));
  fsData = AValue;
  ConfiguraSerial();
}

TVOZaSerialParity RERUzAvavod::Parity() const {
  switch (fsParity) {
    case 'O': return pOdd;
    case 'E': return pEven;
    case 'M': return pMark;
    case 'S': return pSpace;
    default: return pNone;
  }
}

void RERUzAvavod::SetParity(TVOZaSerialParity AValue) {
  static const char letras[] = {'N', 'O', 'E', 'M', 'S'};
  const char l = letras[static_cast<int>(AValue)];
  if (l == fsParity) return;
  if (TemArqLog()) GravaLog(QStringLiteral("SetParity(") + QString::fromLatin1(NomeParidade(l)) + QLatin1Char(')'));
  fsParity = l;
  ConfiguraSerial();
}

void RERUzAvavod::SetStop(TVOZaSerialStop AValue) {
  if (AValue == fsStop) return;
  if (TemArqLog()) GravaLog(QStringLiteral("SetStop(") + QString::fromLatin1(NomeStop(AValue)) + QLatin1Char(')'));
  fsStop = AValue;
  ConfiguraSerial();
}

// The two flow flags follow from the handshake: RTS/CTS sets the hard one, XON/XOFF the soft one,
// DTR/DSR and none clear both. There is no early return, so an equal value still configures the
// line again.
void RERUzAvavod::SetHandShake(TVOZaHandShake AValue) {
  if (TemArqLog())
    GravaLog(QStringLiteral("SetHandShake(") + QString::fromLatin1(NomeHandShake(AValue)) + QLatin1Char(')'));
  fsHandShake = AValue;
  fsHardFlow = AValue == hsRTS_CTS;
  fsSoftFlow = AValue == hsXON_XOFF;
  ConfiguraSerial();
}

void RERUzAvavod::SetHardFlow(bool AValue) {
  GravaLog(QStringLiteral("SetHardFlow(") + BoolStr(AValue) + QLatin1Char(')'));
  if (AValue)
    SetHandShake(hsRTS_CTS);
  else if (fsHandShake == hsRTS_CTS)
    SetHandShake(hsNenhum);
}

void RERUzAvavod::SetSoftFlow(bool AValue) {
  GravaLog(QStringLiteral("SetSoftFlow(") + BoolStr(AValue) + QLatin1Char(')'));
  if (AValue)
    SetHandShake(hsXON_XOFF);
  else if (fsHandShake == hsXON_XOFF)
    SetHandShake(hsNenhum);
}

int RERUzAvavod::MaxBandwidth() const {
  return fsDeviceType == dtTCP ? fSocket->MaxBandwidth : fSerial->MaxBandwidth;
}

void RERUzAvavod::SetMaxBandwidth(int AValue) {
  GravaLog(QStringLiteral("SetMaxBandwidth(%1)").arg(AValue));
  if (fsDeviceType == dtTCP)
    fSocket->MaxBandwidth = AValue;
  else
    fSerial->MaxBandwidth = AValue;
}

void RERUzAvavod::SetTimeOut(int AValue) {
  if (AValue == fsTimeOut) return;
  GravaLog(QStringLiteral("SetTimeOut(%1)").arg(AValue));
  if (fsDeviceType == dtTCP) {
    fsTimeOut = AValue;
    fSocket->ConnectionTimeout = AValue * 1000;
  } else {
    fsTimeOut = qMax(1, AValue);
    if (fsDeviceType == dtSerial) fSerial->DeadlockTimeout = fsTimeOut * 1000;
  }
}

int RERUzAvavod::TimeOutMilissegundos() const {
  if (fsDeviceType == dtTCP) return fSocket->ConnectionTimeout;
  if (fsDeviceType == dtSerial) return fSerial->DeadlockTimeout;
  return fsTimeOut;
}

void RERUzAvavod::SetTimeOutMilissegundos(int AValue) {
  GravaLog(QStringLiteral("SetTimeOutMilissegundos(%1)").arg(AValue));
  if (fsDeviceType == dtTCP) {
    fSocket->ConnectionTimeout = AValue;
    fsTimeOut = qMax(0, AValue / 1000);
  } else if (fsDeviceType == dtSerial) {
    fSerial->DeadlockTimeout = AValue;
    fsTimeOut = qMax(1, AValue / 1000);
  } else {
    fsTimeOut = AValue;
  }
}

QString RERUzAvavod::NomeDocumento() const {
  return fsNomeDocumento.isEmpty() ? QStringLiteral("RERUzAvavod") : fsNomeDocumento;
}

void RERUzAvavod::SetNomeDocumento(const QString& AValue) {
  GravaLog(QStringLiteral("SetNomeDocumento(") + AValue + QLatin1Char(')'));
  fsNomeDocumento = AValue.trimmed();
}

// Writes the settings in the form SetParamsString reads. With OnlyException the values equal to
// the defaults are left out, so a device changed only in speed gives BAUD=19200. HARDFLOW and
// SOFTFLOW have no value and appear only when set.
QString RERUzAvavod::DeviceToString(bool OnlyException) const {
  QString s;
  if (!OnlyException || fsBaud != 9600) s += QStringLiteral(" BAUD=") + QString::number(fsBaud);
  if (!OnlyException || fsData != 8) s += QStringLiteral(" DATA=") + QString::number(fsData);
  if (!OnlyException || fsParity != 'N') s += QStringLiteral(" PARITY=") + QLatin1Char(fsParity);
  if (!OnlyException || fsStop != s1)
    s += QStringLiteral(" STOP=") + (fsStop == s1 ? QStringLiteral("1") : fsStop == s1eMeio ? QStringLiteral("1,5") : QStringLiteral("2"));
  if (!OnlyException || fsHandShake != hsNenhum) {
    s += QStringLiteral(" HANDSHAKE=");
    if (fsHandShake == hsXON_XOFF)
      s += QStringLiteral("XON/XOFF");
    else if (fsHandShake == hsDTR_DSR)
      s += QStringLiteral("DTR/DSR");
    else if (fsHandShake == hsRTS_CTS)
      s += QStringLiteral("RTS/CTS");
  }
  if (fsHardFlow) s += QStringLiteral(" HARDFLOW");
  if (fsSoftFlow) s += QStringLiteral(" SOFTFLOW");
  const int bw = MaxBandwidth();
  if (!OnlyException || bw > 0) s += QStringLiteral(" MAXBANDWIDTH=") + QString::number(bw);
  if (!OnlyException || SendBytesCount > 0) s += QStringLiteral(" SENDBYTESCOUNT=") + QString::number(SendBytesCount);
  if (!OnlyException || SendBytesInterval > 0)
    s += QStringLiteral(" SENDBYTESINTERVAL=") + QString::number(SendBytesInterval);
  s = s.trimmed();
  GravaLog(QStringLiteral("DeviceToString: ") + s);
  return s;
}

// Starts from the defaults, so a line setting missing from the text returns to its default.
// Bandwidth and the SendBytes values are not among those defaults and keep what they had.
void RERUzAvavod::SetParamsString(const QString& AValue) {
  GravaLog(QStringLiteral("SetParamsString(") + AValue + QLatin1Char(')'));
  SetDefaultValues();
  const QString s = AValue.toUpper().trimmed();
  // Takes the word after the first occurrence of the key, with or without the equals sign: from
  // BAUD=19200 DATA=7 the key DATA gives 7. After an empty HANDSHAKE= it returns the next word,
  // which matches none of the handshake names, so nothing is set.
  auto valor = [&s](const QString& chave) -> QString {
    const int at = s.indexOf(chave);
    if (at < 0) return {};
    QString v = s.mid(at + chave.size(), 200).trimmed();
    if (v.startsWith(QLatin1Char('='))) v = v.mid(1).trimmed();
    const int blank = v.indexOf(QLatin1Char(' '));
    return blank < 0 ? v : v.left(blank);
  };
  auto inteiro = [&valor](const QString& chave, int atual) {
    bool ok = false;
    const int n = valor(chave).toInt(&ok);
    return ok ? n : atual;
  };

  SetBaud(inteiro(QStringLiteral("BAUD"), fsBaud));
  const QString par = valor(QStringLiteral("PARITY"));
  if (!par.isEmpty() && QStringLiteral("EMNOS").contains(par[0])) fsParity = par[0].toLatin1();
  SetData(inteiro(QStringLiteral("DATA"), fsData));
  const QString stop = valor(QStringLiteral("STOP"));
  if (stop == QLatin1String("1"))
    fsStop = s1;
  else if (stop == QLatin1String("1,5"))
    fsStop = s1eMeio;
  else if (stop == QLatin1String("2"))
    fsStop = s2;
  SetHardFlow(s.contains(QLatin1String("HARDFLOW")));
  SetSoftFlow(s.contains(QLatin1String("SOFTFLOW")));
  // Read after the two flow flags, so an explicit handshake wins over HARDFLOW or SOFTFLOW.
  const QString hs = valor(QStringLiteral("HANDSHAKE"));
  if (hs == QLatin1String("XON/XOFF"))
    SetHandShake(hsXON_XOFF);
  else if (hs == QLatin1String("DTR/DSR"))
    SetHandShake(hsDTR_DSR);
  else if (hs == QLatin1String("RTS/CTS"))
    SetHandShake(hsRTS_CTS);
  SetMaxBandwidth(inteiro(QStringLiteral("MAXBANDWIDTH"), MaxBandwidth()));
  SendBytesCount = inteiro(QStringLiteral("SENDBYTESCOUNT"), SendBytesCount);
  SendBytesInterval = inteiro(QStringLiteral("SENDBYTESINTERVAL"), SendBytesInterval);
  ConfiguraSerial();
}

QString RERUzAvavod::NomeImpressoraRaw() const { return SemPrefixo(fsPorta, QStringLiteral("RAW:")); }

// Finds the printer in the spooler's list by three tries, each made while the former found
// nothing: the exact name, the name ignoring case, and the share name of a network printer. It
// raises when all fail, so the result is a valid position in the list read here.
int RERUzAvavod::GetPrinterRawIndex() {
  GravaLog(QStringLiteral("GetPrinterRawIndex"));
  const QString nome = NomeImpressoraRaw();
  const QStringList impressoras = Spooler().Impressoras();
  int indice = -1;
  if (nome == QLatin1String("*")) {
    if (impressoras.isEmpty()) Raise(QStringLiteral("Erro Nenhuma impressora Padrão foi detectada"));
    indice = Spooler().ImpressoraPadrao();
    if (indice < 0 || indice >= impressoras.size()) indice = 0;
  } else {
    indice = impressoras.indexOf(nome, 0);
    for (int i = 0; indice < 0 && i < impressoras.size(); ++i)
      if (impressoras[i].compare(nome, Qt::CaseInsensitive) == 0) indice = i;
    for (int i = 0; indice < 0 && i < impressoras.size(); ++i) {
      const QString& p = impressoras[i];
      if (!p.startsWith(QLatin1String("\\\\"))) continue;
      // Looks for the backslash after the server name: in \\loja\Laser it is at 6, and the rest,
      // Laser, is compared. sep > 2 requires a server name that is not empty.
      const int sep = p.indexOf(QLatin1Char('\\'), 2);
      if (sep > 2 && p.mid(sep + 1).compare(nome, Qt::CaseInsensitive) == 0) indice = i;
    }
    if (indice < 0) Raise(QStringLiteral("Impressora não encontrada [%1]").arg(nome));
  }
  GravaLog(QStringLiteral("  %1").arg(indice));
  return indice;
}

void RERUzAvavod::Pausa(int ms) const {
  if (ms <= 0) return;
  GravaLog(QStringLiteral("  Sleep(%1)").arg(ms));
  Pausar(ms);
}

void RERUzAvavod::EnviaString(const QByteArray& AString) {
  switch (fsDeviceType) {
    case dtSerial: EnviaStringSerial(AString); break;
    case dtTCP: EnviaStringTCP(AString); break;
    case dtRawPrinter: EnviaStringRaw(AString); break;
    case dtHook: EnviaStringHook(AString); break;
    default: EnviaStringArquivo(AString); break;
  }
}

// Sends in pieces of SendBytesCount bytes, or all at once when it is 0. pos moves by what was
// really written: of 10 bytes in pieces of 4, writes of 4, 2 and 4 end the loop. Ten failures in a
// row raise an exception; one success sets the count back to 0.
void RERUzAvavod::EnviaStringSerial(const QByteArray& AString) {
  GravaLog(QByteArray("EnviaStringSerial(") + AString + ')', true);
  const int tamanho = AString.size();
  const int peca = SendBytesCount > 0 ? SendBytesCount : tamanho;
  int pos = 0;
  int falhas = 0;
  while (pos < tamanho && falhas < 10) {
    const QByteArray parte = AString.mid(pos, peca);
    GravaLog(QStringLiteral("  BytesToSend:%1").arg(parte.size()));
    const int escritos = fSerial->SendBuffer(parte);
    if (escritos <= 0) {
      ++falhas;
      GravaLog(QStringLiteral("  FailCount:%1").arg(falhas));
    } else {
      falhas = 0;
      pos += escritos;
    }
    Pausa(SendBytesInterval);
  }
  if (falhas >= 10) Raise(QStringLiteral("Erro ao enviar dados para a porta: %1").arg(fsPorta));
}

// Ten bytes with SendBytesCount 4 go as 4, 4 and 2. For an empty text peca is 0, but the loop is
// not entered.
void RERUzAvavod::EnviaStringTCP(const QByteArray& AString) {
  GravaLog(QByteArray("EnviaStringTCP(") + AString + ')', true);
  const int tamanho = AString.size();
  const int peca = SendBytesCount > 0 ? SendBytesCount : tamanho;
  for (int pos = 0; pos < tamanho; pos += peca) {
    const QByteArray parte = AString.mid(pos, peca);
    GravaLog(QStringLiteral("  BytesToSend:%1").arg(parte.size()));
    fSocket->SendString(parte);
    Pausa(SendBytesInterval);
  }
}

void RERUzAvavod::EnviaStringRaw(const QByteArray& AString) {
  GravaLog(QByteArray("EnviaStringRaw(") + AString + ')', true);
  const int indice = GetPrinterRawIndex();
  const QStringList impressoras = Spooler().Impressoras();
  const QString nome = indice >= 0 && indice < impressoras.size() ? impressoras[indice] : NomeImpressoraRaw();
  if (!Spooler().ImprimirRaw(nome, NomeDocumento(), AString))
    Raise(QStringLiteral("Impressora não encontrada [%1]").arg(nome));
}

void RERUzAvavod::EnviaStringHook(const QByteArray& AString) {
  GravaLog(QByteArray("EnviaStringHook(") + AString + ')', true);
  if (HookEnviaString) HookEnviaString(AString);
}

// Opens, writes and closes at each call. A file is appended to, which keeps the earlier texts of
// the same activation; a parallel device must already exist; with another type the content is
// replaced.
void RERUzAvavod::EnviaStringArquivo(const QByteArray& AString) {
  GravaLog(QByteArray("EnviaStringArquivo(") + AString + ')', true);
  QString arq;
  try {
    arq = GetPrinterFileName();
  } catch (const EStreamError& e) {
    DoException(e, "EStreamError");
  }
  QFile f(arq);
  const QIODevice::OpenMode modo =
      fsDeviceType == dtFile ? (QIODevice::WriteOnly | QIODevice::Append)
                             : (fsDeviceType == dtParallel ? (QIODevice::WriteOnly | QIODevice::ExistingOnly)
                                                           : (QIODevice::WriteOnly | QIODevice::Truncate));
  if (!f.open(modo)) {
    if (fsDeviceType == dtParallel) DoException(EStreamError(QStringLiteral("Porta %1 não acessível").arg(fsPorta)), "EStreamError");
    DoException(EStreamError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arq, f.errorString())),
                "EStreamError");
  }
  const int tamanho = AString.size();
  const int peca = SendBytesCount > 0 ? SendBytesCount : qMax(1, tamanho);
  for (int pos = 0; pos < tamanho; pos += peca) {
    if (f.write(AString.mid(pos, peca)) < 0) {
      const QString erro = f.errorString();
      f.close();
      DoException(EStreamError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arq, erro)), "EStreamError");
    }
    // Hands each piece to the system before the pause; left in the buffer, the pieces would go out
    // together.
    f.flush();
    if (SendBytesInterval > 0) Pausar(SendBytesInterval);
  }
  f.flush();
  f.close();
}

void RERUzAvavod::EnviaByte(quint8 AByte) {
  GravaLog(QStringLiteral("EnviaByte(%1)").arg(AByte));
  EnviaString(QByteArray(1, static_cast<char>(AByte)));
}

// A byte count comes before a terminator, and with neither a line or socket is read by packet. A
// time limit of 0 is replaced by fsTimeOut. Types that cannot read return an empty text.
QByteArray RERUzAvavod::LeString(int ATimeOut, int NumBytes, const QByteArray& Terminador) {
  GravaLog(QByteArray("LeString(") + QByteArray::number(ATimeOut) + ", " + QByteArray::number(NumBytes) + ", " +
               Terminador + ')',
           true);
  const int timeout = ATimeOut == 0 ? fsTimeOut : ATimeOut;
  QByteArray r;
  if (fsDeviceType == dtSerial || fsDeviceType == dtTCP) {
    TVOZaCanal& canal = fsDeviceType == dtSerial ? static_cast<TVOZaCanal&>(*fSerial) : *fSocket;
    if (NumBytes > 0)
      r = canal.RecvBufferEx(NumBytes, timeout);
    else if (!Terminador.isEmpty())
      r = canal.RecvTerminated(timeout, Terminador);
    else
      r = canal.RecvPacket(timeout);
  } else if (fsDeviceType == dtHook && HookLeString) {
    QElapsedTimer t;
    t.start();
    // At least 1, so that an empty piece makes the loop ask the hook again until the time is over.
    // A terminator closing a piece is cut off and ends the loop by setting desejado to 0.
    int desejado = qMax(1, NumBytes);
    do {
      QByteArray parte;
      HookLeString(desejado, timeout, parte);
      if (!Terminador.isEmpty() && parte.endsWith(Terminador)) {
        parte.chop(Terminador.size());
        desejado = 0;
      }
      r += parte;
    } while (r.size() < desejado && t.elapsed() <= timeout);
  }
  GravaLog(QByteArray("  ") + r, true);
  return r;
}

quint8 RERUzAvavod::LeByte(int ATimeOut) {
  GravaLog(QStringLiteral("LeByte(%1)").arg(ATimeOut));
  const int timeout = ATimeOut == 0 ? fsTimeOut : ATimeOut;
  quint8 b = 0;
  if (fsDeviceType == dtSerial)
    b = fSerial->RecvByte(timeout);
  else if (fsDeviceType == dtTCP)
    b = fSocket->RecvByte(timeout);
  else if (fsDeviceType == dtHook && HookLeString) {
    QByteArray parte;
    HookLeString(1, timeout, parte);
    b = parte.isEmpty() ? 0 : static_cast<quint8>(parte[0]);
  }
  GravaLog(QStringLiteral("  %1").arg(b));
  return b;
}

void RERUzAvavod::Limpar() {
  GravaLog(QStringLiteral("Limpar"));
  if (fsDeviceType == dtSerial)
    fSerial->Purge();
  else if (fsDeviceType == dtTCP)
    fSocket->Purge();
}

int RERUzAvavod::BytesParaLer() {
  int n = 0;
  if (fsDeviceType == dtSerial)
    n = fSerial->WaitingData();
  else if (fsDeviceType == dtTCP)
    n = fSocket->WaitingData();
  GravaLog(QStringLiteral("BytesParaLer: %1").arg(n));
  return n;
}

bool RERUzAvavod::HaDadosEm(int ATimeOut) {
  if (fsDeviceType == dtSerial) return fSerial->CanRead(ATimeOut);
  if (fsDeviceType == dtTCP) return fSocket->CanRead(ATimeOut);
  return false;
}

// Only a serial line is tested; other types count as on line. With RTS/CTS the CTS signal decides,
// with DTR/DSR the DSR signal, and without a hardware handshake an open line is enough. The limit
// is in seconds, at least 1.
bool RERUzAvavod::EmLinha(int lTimeOut) {
  GravaLog(QStringLiteral("EmLinha(%1)").arg(lTimeOut));
  bool r = true;
  if (fsDeviceType == dtSerial) {
    if (!fSerial->InstanceActive()) {
      r = false;
    } else {
      const int segundos = qMax(1, lTimeOut);
      QElapsedTimer t;
      t.start();
      auto teste = [this] {
        if (fsHandShake == hsRTS_CTS) return fSerial->CTS();
        if (fsHandShake == hsDTR_DSR) return fSerial->DSR();
        return true;
      };
      r = teste();
      while (!r && t.elapsed() < qint64(segundos) * 1000) {
        if (ProcessMessages && QCoreApplication::instance()) QCoreApplication::processEvents();
        Pausar(10);
        r = teste();
      }
    }
  }
  GravaLog(QStringLiteral("  ") + BoolStr(r));
  return r;
}

// Tries COM1 up to UltimaPorta on a line of its own, so the device's line is not touched. A port
// that fails to open for a reason such as being in use still exists and is listed; a missing port,
// or a device entry with no terminal behind it (ENXIO, ENOTTY), is not.
void RERUzAvavod::AcharPortasSeriais(QStringList& AStringList, int UltimaPorta) {
  GravaLog(QStringLiteral("AcharPortasSeriais(%1)").arg(UltimaPorta));
  AStringList.clear();
  TVOZaLinhaSerial linha;
  linha.RaiseExcept = true;
  for (int i = 1; i <= UltimaPorta; ++i) {
    const QString nome = QStringLiteral("COM%1").arg(i);
    try {
      linha.Connect(DispositivoPortaSerial(nome));
      AStringList << nome;
    } catch (const EVOZaSerialError& e) {
      if (e.ErrorCode != ErrPortNotFound && e.ErrorCode != ENXIO && e.ErrorCode != ENOTTY) AStringList << nome;
    } catch (...) {
    }
    linha.RaiseExcept = false;
    linha.CloseSocket();
    linha.RaiseExcept = true;
  }
}

void RERUzAvavod::ImprimePos(int Linha, int Coluna, const QByteArray& AString) {
  if (AString.isEmpty() || Linha < 0 || Coluna < 0) return;
  if (Linha < fPosLinha) Eject();
  QByteArray prefixo;
  while (fPosLinha < Linha) {
    prefixo += '\n';
    ++fPosLinha;
  }
  if (Coluna < fPosColuna) {
    prefixo += '\r';
    fPosColuna = 0;
  }
  while (fPosColuna < Coluna) {
    prefixo += ' ';
    ++fPosColuna;
  }
  EnviaString(prefixo + AString);
  fPosColuna += static_cast<int>(AString.size());
}

void RERUzAvavod::Eject() {
  EnviaString(QByteArray(1, '\f'));
  fPosLinha = 0;
}

// Copies settings and hooks for data, not the port, type or log. Parity and the flow flags are set
// directly, so the final ConfiguraSerial hands the whole set to an open line.
void RERUzAvavod::Assign(const RERUzAvavod& Source) {
  SetBaud(Source.fsBaud);
  SetData(Source.fsData);
  fsParity = Source.fsParity;
  SetStop(Source.fsStop);
  SetMaxBandwidth(Source.MaxBandwidth());
  SendBytesCount = Source.SendBytesCount;
  SendBytesInterval = Source.SendBytesInterval;
  SetHandShake(Source.fsHandShake);
  fsSoftFlow = Source.fsSoftFlow;
  fsHardFlow = Source.fsHardFlow;
  ProcessMessages = Source.ProcessMessages;
  SetOnStatus(Source.OnStatus());
  HookEnviaString = Source.HookEnviaString;
  HookLeString = Source.HookLeString;
  ConfiguraSerial();
}

// ---------------------------------------------------------------- tags

namespace {

// Changes whenever a tag is added or renamed, in any list: a list whose index
// was built at another value builds it again.
int& GeracaoDosNomesDeTags() {
  static int g = 0;
  return g;
}

}  // namespace

// Brings a name to the form the index holds, lower case in angle brackets: N and n end up as the
// same name. The new generation makes a list rebuild its index at the next look-up.
void TVOZaTag::SetNome(const QString& AValue) {
  QString n = AValue.trimmed().toLower();
  if (!n.startsWith(QLatin1Char('<'))) n.prepend(QLatin1Char('<'));
  if (!n.endsWith(QLatin1Char('>'))) n.append(QLatin1Char('>'));
  fsNome = n;
  ++GeracaoDosNomesDeTags();
}

TVOZaTag* TVOZaTags::New() {
  auto t = std::make_unique<TVOZaTag>();
  TVOZaTag* p = t.get();
  Add(std::move(t));
  return p;
}

int TVOZaTags::Add(std::unique_ptr<TVOZaTag> ATag) {
  fItems.push_back(std::move(ATag));
  fItems.back()->Sequencia = Count();
  ++GeracaoDosNomesDeTags();
  return Count() - 1;
}

// Rebuilds both indexes if a tag was added or renamed since the last time. Of two tags with one
// name the first added wins. A name with a character above 0xFF has no Latin-1 form and is found
// through AcharTag alone.
void TVOZaTags::AtualizarIndice() const {
  if (fGeracaoIndice == GeracaoDosNomesDeTags()) return;
  fIndice.clear();
  fIndiceBytes.clear();
  for (const auto& t : fItems)
    if (!fIndice.contains(t->Nome())) {
      fIndice.insert(t->Nome(), t.get());
      const QString& n = t->Nome();
      if (std::all_of(n.begin(), n.end(), [](QChar c) { return c.unicode() <= 0xFF; }))
        fIndiceBytes.insert(n.toLatin1(), t.get());
    }
  fGeracaoIndice = GeracaoDosNomesDeTags();
}

TVOZaTag* TVOZaTags::AcharTag(const QString& NomeTag) const {
  AtualizarIndice();
  return fIndice.value(NomeTag.toLower(), nullptr);
}

TVOZaTag* TVOZaTags::AcharTagMinuscula(const QByteArray& NomeTag) const {
  AtualizarIndice();
  return fIndiceBytes.value(NomeTag, nullptr);
}

void TVOZaTagProcessor::AddTags(const QStringList& ArrayTags, const QStringList& ArrayHelpTags, bool TagEhBloco) {
  for (int i = 0; i < ArrayTags.size(); ++i) {
    TVOZaTag* t = fTags.New();
    t->SetNome(ArrayTags[i]);
    t->Ajuda = i < ArrayHelpTags.size() ? ArrayHelpTags[i] : QString();
    t->EhBloco = TagEhBloco;
  }
}

// With no callback the result is empty, so a known tag vanishes from the output.
QByteArray TVOZaTagProcessor::TraduzirTag(const QString& ATag) {
  QByteArray r;
  if (ATag.isEmpty() || IgnorarTags || !OnTraduzirTag) return r;
  OnTraduzirTag(ATag, r);
  return r;
}

// The content is decoded first, inner tags included, and the callback gets the finished bytes. r
// starts as the raw content, so without a callback the text stays with its inner tags undecoded.
// The ignorar_tags block returns its content as written.
QByteArray TVOZaTagProcessor::TraduzirTagBloco(const QString& ATag, const QByteArray& ConteudoBloco) {
  if (ATag.isEmpty() || IgnorarTags || ATag == QLatin1String("<ignorar_tags>")) return ConteudoBloco;
  const QByteArray traduzido = DecodificarTagsFormatacao(ConteudoBloco);
  QByteArray r = ConteudoBloco;
  if (OnTraduzirTagBloco) OnTraduzirTagBloco(ATag, traduzido, r);
  return r;
}

namespace {

// Lower case of one Latin-1 character, as QString::toLower gives it.
inline char MinusculaLatin1(char c) {
  const auto u = static_cast<unsigned char>(c);
  // 0xD7, the multiplication sign, lies among the capitals but has no lower case. Ç, 0xC7, becomes
  // 0xE7.
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 0x20);
  return c;
}

// Where the closing text (lower case) first occurs from position de on,
// ignoring case; -1 when it does not.
qsizetype AcharSemCaixa(const QByteArray& texto, const QByteArray& fecha, qsizetype de) {
  // fecha must start with "<": the search jumps to that character and compares from the second one
  // on.
  const qsizetype n = fecha.size();
  const char* p = texto.constData();
  for (qsizetype i = de; i + n <= texto.size(); ++i) {
    i = texto.indexOf('<', i);
    if (i < 0 || i + n > texto.size()) return -1;
    qsizetype k = 1;
    while (k < n && MinusculaLatin1(p[i + k]) == fecha[k]) ++k;
    if (k == n) return i;
  }
  return -1;
}

}  // namespace

// One pass over the text: what lies between tags is copied, each tag is put
// in by its translation, and the scan goes on after the span it replaced,
// so an inserted translation is never scanned again.  The output is made
// only when a translation differs from its span; a block's content goes to
// its translation as a view of the text (no copy), and the translation is
// copied into the output before the text goes on.
QByteArray TVOZaTagProcessor::DecodificarTagsFormatacao(const QByteArray& AString) {
  if (!TraduzirTags) return AString;
  const QByteArray& texto = AString;
  const qsizetype tamanho = texto.size();
  const char* const t = texto.constData();
  QByteArray saida;
  qsizetype copiado = 0;  // the text before this position is in saida
  qsizetype pos = 0;      // where the search for the next tag starts
  // The tag in lower case and its closing tag, on the stack for the usual
  // short names.
  constexpr qsizetype kCurta = 64;
  char tagCurta[kCurta];
  char fechaCurta[kCurta + 1];
  QByteArray tagLonga, fechaLonga;
  while (pos < tamanho) {
    const char* abreP = static_cast<const char*>(std::memchr(t + pos, '<', size_t(tamanho - pos)));
    if (!abreP) break;
    const qsizetype abre = abreP - t;
    const char* fechaP = static_cast<const char*>(std::memchr(abreP + 1, '>', size_t(tamanho - abre - 1)));
    // Without a ">" ahead no further tag can be complete, so the rest is plain text.
    if (!fechaP) break;
    const qsizetype fecha = fechaP - t;
    // A later "<" before the ">" starts the tag afresh.
    qsizetype ini = abre;
    // For "a < b" followed by a real tag, abre is the first "<"; the backward search finds the one
    // nearest to the ">", where the tag starts.
    for (qsizetype i = fecha - 1; i > abre; --i)
      if (t[i] == '<') {
        ini = i;
        break;
      }
    const qsizetype tamanhoTag = fecha - ini + 1;
    char* tb = tagCurta;
    if (tamanhoTag > kCurta) {
      tagLonga.resize(tamanhoTag);
      tb = tagLonga.data();
    }
    for (qsizetype i = 0; i < tamanhoTag; ++i) tb[i] = MinusculaLatin1(t[ini + i]);
    const TVOZaTag* conhecida = fTags.AcharTagMinuscula(QByteArray::fromRawData(tb, tamanhoTag));
    qsizetype fimSpan = ini + tamanhoTag;
    if (!conhecida) {
      // an unknown tag stays as written, in its own case
      pos = fimSpan;
      continue;
    }
    // The tag's own name is the lower-case text found.
    const QString& tag = conhecida->Nome();
    QByteArray traducao;
    if (!conhecida->EhBloco) {
      traducao = TraduzirTag(tag);
    } else {
      char* fb = fechaCurta;
      if (tamanhoTag + 1 > kCurta + 1) {
        fechaLonga.resize(tamanhoTag + 1);
        fb = fechaLonga.data();
      }
      fb[0] = '<';
      fb[1] = '/';
      std::memcpy(fb + 2, tb + 1, size_t(tamanhoTag - 1));
      const QByteArray fechaTag = QByteArray::fromRawData(fb, tamanhoTag + 1);
      const qsizetype at = AcharSemCaixa(texto, fechaTag, ini + tamanhoTag);
      // A block with no closing tag keeps an empty translation and a span of just the opening tag,
      // so that tag is dropped and the text after it stays.
      if (at >= 0) {
        const QByteArray conteudo = QByteArray::fromRawData(t + ini + tamanhoTag, at - (ini + tamanhoTag));
        fimSpan = at + fechaTag.size();
        traducao = TraduzirTagBloco(tag, conteudo);
      }
    }
    // An equal translation is left to the later bulk copy, so a text with no real change is
    // returned without building an output.
    if (traducao.size() != fimSpan - ini || std::memcmp(traducao.constData(), t + ini, size_t(traducao.size())) != 0) {
      // Room for the commands and the padding of aligned blocks.
      if (saida.isNull()) saida.reserve(tamanho * 2 + 64);
      saida.append(t + copiado, ini - copiado);
      saida.append(traducao);
      copiado = fimSpan;
    }
    pos = fimSpan;
  }
  if (copiado == 0) return texto;
  saida.append(t + copiado, tamanho - copiado);
  return saida;
}

void TVOZaTagProcessor::RetornarTags(QStringList& AStringList, bool IncluiAjuda) const {
  AStringList.clear();
  for (int i = 0; i < fTags.Count(); ++i) {
    const TVOZaTag* t = fTags.Objects(i);
    QString linha = t->Nome();
    if (IncluiAjuda) {
      if (t->EhBloco) linha += QStringLiteral(" - Bloco");
      linha += QStringLiteral(" - ") + t->Ajuda;
    }
    AStringList << linha;
  }
}
