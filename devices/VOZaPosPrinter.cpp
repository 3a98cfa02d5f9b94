/*
 * Drives a receipt printer: it collects text lines, expands formatting tags into printer commands
 * and sends the resulting bytes to a device. TVOZaPosPrinter holds the settings and print state,
 * while a TVOZaPosPrinterClass object, replaced by SetModelo, supplies the command bytes of the
 * chosen model. Imprimir takes the buffered text, encodes it, unifies line breaks, has
 * fsTagProcessor call back into TraduzirTag and TraduzirTagBloco, and hands the bytes to
 * EnviarStringDevice. Raw commands enter at ImprimirCmd, which first prints what the buffer holds
 * so the paper keeps the order of the calls. Inicializada decides whether the next block gets the
 * initialisation command in front.
 */
#include "devices/VOZaPosPrinter.h"

#include "devices/VOZaDeviceUtil.h"
#include "devices/VOZaEscBematech.h"
#include "devices/VOZaEscDaruma.h"
#include "devices/VOZaEscPosEpson.h"
#include "devices/VOZaEscPosVariantes.h"
#include "devices/VOZaImage.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>

#include <cmath>

using VOZaDeviceUtil::AnexarLog;
using VOZaDeviceUtil::DataHoraLog;
using VOZaDeviceUtil::DeAnsi;
using VOZaDeviceUtil::HoraLog;
using VOZaDeviceUtil::Legivel;
using VOZaDeviceUtil::ParaAnsi;
using VOZaDeviceUtil::Pausar;

namespace {

// On failure valor keeps what the caller put there, and the configuration tags rely on this: they
// preload the current setting, so bad content changes nothing. " 12 " gives 12, while "" and "1x"
// return false.
bool ComoInteiro(const QByteArray& texto, int& valor) {
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok, 10);
  if (ok) valor = v;
  return ok;
}

// A number is tried first, so "0" is false and "2" is true; after that the words true and false
// are accepted in either case. Other content returns false and leaves valor untouched.
bool ComoBooleano(const QByteArray& texto, bool& valor) {
  const QByteArray t = texto.trimmed().toLower();
  int n = 0;
  if (ComoInteiro(t, n)) {
    valor = n != 0;
    return true;
  }
  if (t == "true") {
    valor = true;
    return true;
  }
  if (t == "false") {
    valor = false;
    return true;
  }
  return false;
}

QByteArray Filtrar(const QByteArray& s, const std::function<bool(unsigned char)>& aceita) {
  QByteArray r;
  r.reserve(s.size());
  // The cast makes bytes above 127 reach the predicate as 128 to 255; as a signed char they would
  // be negative and would pass a test such as c <= 127.
  for (char c : s)
    if (aceita(static_cast<unsigned char>(c))) r.append(c);
  return r;
}
bool Digito(unsigned char c) { return c >= '0' && c <= '9'; }

// RegistrarTags lists the help texts in this same order, so an entry added here needs its text at
// the same position there. TraduzirTagBloco also uses the list to recognise barcode blocks,
// although the QR code tag has its own branch ahead of that test.
const QStringList& TagsCodBarras() {
  static const QStringList t{QStringLiteral("<ean8>"),     QStringLiteral("<ean13>"),    QStringLiteral("<std>"),
                             QStringLiteral("<inter>"),    QStringLiteral("<code11>"),   QStringLiteral("<code39>"),
                             QStringLiteral("<code93>"),   QStringLiteral("<code128>"),  QStringLiteral("<upca>"),
                             QStringLiteral("<upce>"),     QStringLiteral("<codabar>"),  QStringLiteral("<msi>"),
                             QStringLiteral("<code128a>"), QStringLiteral("<code128b>"), QStringLiteral("<code128c>"),
                             QStringLiteral("<qrcode>")};
  return t;
}

// The barcode content as the symbology takes it (no check digit is computed).
QByteArray NormalizarCodBarras(const QString& tag, const QByteArray& codigo) {
  // Tags without a branch below, such as the general Code 128 one, keep their content unfiltered.
  QByteArray r = codigo;
  auto digitos = [&] { return Filtrar(codigo, Digito); };
  // Fixed-length codes are padded with zeros on the left and cut on the right. For the 12-digit
  // case "123" becomes "000000000123", and a full 13-digit number loses its last digit, the check
  // digit.
  if (tag == QLatin1String("<upca>"))
    r = digitos().rightJustified(11, '0', true);
  else if (tag == QLatin1String("<ean13>"))
    r = digitos().rightJustified(12, '0', true);
  else if (tag == QLatin1String("<ean8>"))
    r = digitos().rightJustified(7, '0', true);
  else if (tag == QLatin1String("<upce>") || tag == QLatin1String("<code128c>") || tag == QLatin1String("<std>") ||
           tag == QLatin1String("<code11>") || tag == QLatin1String("<msi>"))
    r = digitos();
  else if (tag == QLatin1String("<inter>")) {
    r = digitos();
    // Interleaved 2 of 5 encodes digits in pairs, so an odd count gets a leading zero: "123"
    // becomes "0123".
    if (r.size() % 2 != 0) r.prepend('0');
  } else if (tag == QLatin1String("<code39>"))
    r = Filtrar(codigo, [](unsigned char c) {
      return c == ' ' || c == '$' || c == '%' || c == '*' || c == '+' || c == '-' || c == '.' || c == '/' ||
             Digito(c) || (c >= 'A' && c <= 'Z');
    });
  else if (tag == QLatin1String("<code93>"))
    r = Filtrar(codigo, [](unsigned char c) { return c <= 127; });
  else if (tag == QLatin1String("<codabar>"))
    r = Filtrar(codigo, [](unsigned char c) {
      return c == '$' || c == '+' || c == '-' || c == '.' || c == '/' || c == ':' || Digito(c) ||
             (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd');
    });
  // The limit comes last, so it also covers the zero added above and the content that no branch
  // filtered.
  return r.left(255);
}

}  // namespace

QString NomeModelo(TVOZaPosPrinterModelo AModelo) {
  // The enum value is the index, so the order here must follow the declaration of
  // TVOZaPosPrinterModelo, and a new model needs its name at the matching position.
  static const char* nomes[] = {"ppTexto",    "ppEscPosEpson", "ppEscBematech", "ppEscDaruma",  "ppEscVox",
                                "ppEscDiebold", "ppEscEpsonP2", "ppCustomPos",   "ppEscPosStar", "ppEscZJiang"};
  return QString::fromLatin1(nomes[static_cast<int>(AModelo)]);
}

QString NomeStatus(TVOZaPosTipoStatus AStatus) {
  // Indexed by the enum value as well; LerStatusImpressora walks the values from stErro to
  // stErroLeitura and looks up a name for those present in the set.
  static const char* nomes[] = {"stErro",   "stNaoSerial", "stPoucoPapel",  "stSemPapel",   "stGavetaAberta",
                                "stImprimindo", "stOffLine", "stTampaAberta", "stErroLeitura"};
  return QString::fromLatin1(nomes[static_cast<int>(AStatus)]);
}

// ---------------------------------------------------------------- buffer

void TVOZaPosBuffer::Add(const QString& ALinha) {
  // The line goes in before the notification, because the change handler set by the printer counts
  // the lines and may print and empty the buffer at once.
  fLinhas << ALinha;
  Mudou();
}
// The whole list is appended before one notification, so the buffer limit is checked after the
// last line and a block added this way isn't split by an automatic print.
void TVOZaPosBuffer::AddStrings(const QStringList& ALinhas) {
  fLinhas << ALinhas;
  Mudou();
}
void TVOZaPosBuffer::Insert(int AIndex, const QString& ALinha) {
  fLinhas.insert(AIndex, ALinha);
  Mudou();
}
void TVOZaPosBuffer::Clear() {
  // Clearing an empty buffer raises no change event.
  if (fLinhas.isEmpty()) return;
  fLinhas.clear();
  Mudou();
}

// ---------------------------------------------------------------- dialect base

TVOZaPosPrinterClass::TVOZaPosPrinterClass(TVOZaPosPrinter& AOwner) : fpPosPrinter(AOwner) {}
TVOZaPosPrinterClass::~TVOZaPosPrinterClass() = default;

// Returning the content unchanged is the signal for "not handled here":
// TVOZaPosPrinter::TraduzirTagBloco compares the result with the input and applies the common
// handling when they are equal. An override has to keep to this for tags it doesn't treat.
QByteArray TVOZaPosPrinterClass::TraduzirTagBloco(const QString&, const QByteArray& ConteudoBloco) {
  return ConteudoBloco;
}
// Without a barcode command the normalised code is printed as plain text.
QByteArray TVOZaPosPrinterClass::ComandoCodBarras(const QString&, const QByteArray& ACodigo) { return ACodigo; }
// An empty result makes the QR code block vanish from the output instead of printing its content
// as text.
QByteArray TVOZaPosPrinterClass::ComandoQrCode(const QByteArray&) { return {}; }

// Zero asks for the printer's default spacing. Another value is sent as one raw byte after the
// command, so 30 gives the command followed by byte 30. A model without the command gets nothing,
// since the lone byte would otherwise be printed or misread.
QByteArray TVOZaPosPrinterClass::ComandoEspacoEntreLinhas(quint8 Espacos) {
  if (Espacos == 0) return Cmd.EspacoEntreLinhasPadrao;
  if (Cmd.EspacoEntreLinhas.isEmpty()) return {};
  return Cmd.EspacoEntreLinhas + QByteArray(1, static_cast<char>(Espacos));
}

QByteArray TVOZaPosPrinterClass::ComandoPaginaCodigo(TVOZaPosPaginaCodigo) { return {}; }
QByteArray TVOZaPosPrinterClass::ComandoGaveta(int) { return {}; }

// Built from the current properties at the time of the call, so a changed spacing or code page
// takes effect at the next initialisation. The result may be empty, a case EnviarStringDevice
// allows for.
QByteArray TVOZaPosPrinterClass::ComandoInicializa() {
  return ComandoEspacoEntreLinhas(fpPosPrinter.EspacoEntreLinhas) + ComandoPaginaCodigo(fpPosPrinter.PaginaDeCodigo);
}

QByteArray TVOZaPosPrinterClass::ComandoPuloLinhas(int NLinhas) {
  QByteArray r;
  // A skipped line is a space plus the line break, so 3 gives that pair three times; zero or a
  // negative count gives an empty result.
  for (int i = 0; i < NLinhas; ++i) r += ' ' + Cmd.PuloDeLinha;
  return r;
}

QByteArray TVOZaPosPrinterClass::ComandoFonte(TVOZaPosTipoFonte TipoFonte, bool Ligar) {
  switch (TipoFonte) {
    case ftCondensado: return Ligar ? Cmd.LigaCondensado : Cmd.DesligaCondensado;
    case ftExpandido: return Ligar ? Cmd.LigaExpandido : Cmd.DesligaExpandido;
    case ftNegrito: return Ligar ? Cmd.LigaNegrito : Cmd.DesligaNegrito;
    case ftSublinhado: return Ligar ? Cmd.LigaSublinhado : Cmd.DesligaSublinhado;
    case ftInvertido: return Ligar ? Cmd.LigaInvertido : Cmd.DesligaInvertido;
    case ftItalico: return Ligar ? Cmd.LigaItalico : Cmd.DesligaItalico;
    // Font B has no "off" command of its own: leaving it means selecting font A.
    case ftFonteB: return Ligar ? Cmd.FonteB : Cmd.FonteA;
    case ftAlturaDupla: return Ligar ? Cmd.LigaAlturaDupla : Cmd.DesligaAlturaDupla;
    // Font types without a case, ftNormal among them, yield no bytes; the command for the normal
    // font is taken from Cmd.FonteNormal by the tag code.
    default: return {};
  }
}

QByteArray TVOZaPosPrinterClass::ComandoConfiguraModoPagina() { return {}; }
void TVOZaPosPrinterClass::Configurar() {}
// Leaving the set untouched reports no condition, so for a model that doesn't override this the
// printer check in Imprimir finds nothing to complain about.
void TVOZaPosPrinterClass::LerStatus(TVOZaPosPrinterStatus&) {}
QString TVOZaPosPrinterClass::LerInfo() { return {}; }
// The base has no graphics commands. The file and stream variants below still load and convert the
// image, and they end here or in an override.
QByteArray TVOZaPosPrinterClass::ComandoImprimirImagemRasterStr(const QByteArray&, int, int) { return {}; }
QByteArray TVOZaPosPrinterClass::ComandoLogo() { return {}; }
QByteArray TVOZaPosPrinterClass::ComandoGravarLogoRasterStr(const QByteArray&, int, int) { return {}; }
QByteArray TVOZaPosPrinterClass::ComandoApagarLogo() { return {}; }

// Loads an image file into raster bytes plus its width and height. The outputs are reset first, so
// a blank path returns an empty 0 by 0 raster without an error, while a missing or undecodable
// file throws.
void TVOZaPosPrinterClass::ArquivoImagemToRasterStr(const QString& ArquivoImagem, int& AWidth, int& AHeight,
                                                    QByteArray& ARasterStr) {
  AWidth = 0;
  AHeight = 0;
  ARasterStr.clear();
  if (ArquivoImagem.trimmed().isEmpty()) return;
  // Tested before loading because QImage reports both a missing file and an unreadable format as a
  // null image, and the two cases have different messages.
  if (!QFileInfo::exists(ArquivoImagem))
    throw EPosPrinterException(QStringLiteral("Arquivo: %1 não encontrado").arg(ArquivoImagem));
  QImage imagem(ArquivoImagem);
  if (imagem.isNull())
    throw EPosPrinterException(QStringLiteral("Arquivo: %1 não é uma imagem válida").arg(ArquivoImagem));
  BitmapParaRaster(imagem, ARasterStr, AWidth, AHeight, true, 127);
}

// A file is loaded through QImage, so the formats Qt can read are accepted; the stream variant
// below goes through BMPMonoParaRaster instead.
QByteArray TVOZaPosPrinterClass::ComandoImprimirImagemArquivo(const QString& ArquivoBMP) {
  int w = 0, h = 0;
  QByteArray raster;
  ArquivoImagemToRasterStr(ArquivoBMP, w, h, raster);
  return ComandoImprimirImagemRasterStr(raster, w, h);
}

QByteArray TVOZaPosPrinterClass::ComandoImprimirImagemStream(QIODevice& ABMPStream) {
  int w = 0, h = 0;
  QByteArray raster;
  BMPMonoParaRaster(ABMPStream, raster, w, h, true);
  return ComandoImprimirImagemRasterStr(raster, w, h);
}

// Follows the same path as printing an image file, but ends in the command that stores the raster
// in the printer as a logo.
QByteArray TVOZaPosPrinterClass::ComandoGravarLogoArquivo(const QString& ArquivoBMP) {
  int w = 0, h = 0;
  QByteArray raster;
  ArquivoImagemToRasterStr(ArquivoBMP, w, h, raster);
  return ComandoGravarLogoRasterStr(raster, w, h);
}

QByteArray TVOZaPosPrinterClass::ComandoGravarLogoStream(QIODevice& ABMPStream) {
  int w = 0, h = 0;
  QByteArray raster;
  BMPMonoParaRaster(ABMPStream, raster, w, h, true);
  return ComandoGravarLogoRasterStr(raster, w, h);
}

// ---------------------------------------------------------------- component

TVOZaPosPrinter::TVOZaPosPrinter(QObject* AOwner) : TVOZaComponent(AOwner) {
  // The device is created before the dialect, which receives a reference to this object while it
  // is still being built. The plain base dialect is installed here so that fsPosPrinter can be
  // used before a model is chosen.
  fsDevice = std::make_unique<RERUzAvavod>();
  fsDevice->setObjectName(QStringLiteral("VOZaDevice"));
  fsDevice->SubComponente = true;
  fsPosPrinter = std::make_unique<TVOZaPosPrinterClass>(*this);
  // Lets the buffer print itself when it grows past LinhasBuffer.
  fsBuffer.OnChange = [this] { AoMudarBuffer(); };
  RegistrarTags();
  // Both callbacks go through this object and read fsPosPrinter when a tag is met, so a change of
  // model needs no new registration.
  fsTagProcessor.OnTraduzirTag = [this](const QString& ATag, QByteArray& r) { r = TraduzirTag(ATag); };
  fsTagProcessor.OnTraduzirTagBloco = [this](const QString& ATag, const QByteArray& c, QByteArray& r) {
    r = TraduzirTagBloco(ATag, c);
  };
}

TVOZaPosPrinter::~TVOZaPosPrinter() {
  // The device callbacks and the buffer handler capture this, so they are removed before the
  // members they use are destroyed.
  DesligarHook();
  fsBuffer.OnChange = nullptr;
}

int TVOZaPosPrinter::ColunasFonteCondensada() const {
  // Rounded down so that a line of this length still fits: with 48 normal columns a ratio of 0.75
  // gives 64, and 0.71 gives 67 rather than 67.6.
  return static_cast<int>(std::trunc(ColunasFonteNormal / fsPosPrinter->RazaoColunaFonte.Condensada));
}
int TVOZaPosPrinter::ColunasFonteExpandida() const {
  return static_cast<int>(std::trunc(ColunasFonteNormal / fsPosPrinter->RazaoColunaFonte.Expandida));
}
// Line width under the font state recorded by the tags, used for separator lines and for aligning
// text. Condensed wins when condensed and expanded are both on, and font B doesn't change the
// result.
int TVOZaPosPrinter::Colunas() const {
  if (FonteStatus.Contem(ftCondensado)) return ColunasFonteCondensada();
  if (FonteStatus.Contem(ftExpandido)) return ColunasFonteExpandida();
  return ColunasFonteNormal;
}

// Swaps the dialect object. An active printer is deactivated first and isn't reopened here, so the
// caller has to activate it again; setting the current model again does nothing and keeps the
// connection.
void TVOZaPosPrinter::SetModelo(TVOZaPosPrinterModelo AValue) {
  if (AValue == fsModelo) return;
  if (fsAtivo) Desativar();
  GravarLog(QStringLiteral("SetModelo(") + NomeModelo(AValue) + QLatin1Char(')'));
  fsPosPrinter.reset();
  switch (AValue) {
    case ppEscPosEpson: fsPosPrinter = std::make_unique<TVOZaEscPosEpson>(*this); break;
    case ppEscBematech: fsPosPrinter = std::make_unique<TVOZaEscBematech>(*this); break;
    case ppEscDaruma: fsPosPrinter = std::make_unique<TVOZaEscDaruma>(*this); break;
    case ppEscVox: fsPosPrinter = std::make_unique<TVOZaEscElgin>(*this); break;
    case ppEscDiebold: fsPosPrinter = std::make_unique<TVOZaEscDiebold>(*this); break;
    case ppEscEpsonP2: fsPosPrinter = std::make_unique<TVOZaEscEpsonP2>(*this); break;
    case ppCustomPos: fsPosPrinter = std::make_unique<TVOZaEscCustomPos>(*this); break;
    case ppEscPosStar: fsPosPrinter = std::make_unique<TVOZaEscPosStar>(*this); break;
    case ppEscZJiang: fsPosPrinter = std::make_unique<TVOZaEscZJiang>(*this); break;
    // Models without a dialect of their own, such as plain text, get the base class.
    default: fsPosPrinter = std::make_unique<TVOZaPosPrinterClass>(*this); break;
  }
  // Recorded after the new dialect exists, so an exception from its constructor leaves fsModelo at
  // the old value.
  fsModelo = AValue;
}

void TVOZaPosPrinter::SetAtivo(bool AValue) {
  if (AValue == fsAtivo) return;
  if (AValue)
    Ativar();
  else
    Desativar();
}

void TVOZaPosPrinter::GravarLog(const QByteArray& AString, bool Traduz, bool AdicionaTempo) {
  // Leaves early when there is neither a handler nor a log file, which spares the conversion of
  // the bytes.
  if (!OnGravarLog && ArqLOG.isEmpty()) return;
  // The text has already been made readable here, so the other overload is told not to translate
  // it a second time.
  GravarLog(Traduz ? Legivel(AString) : DeAnsi(AString), false, AdicionaTempo);
}

void TVOZaPosPrinter::GravarLog(const QString& AString, bool Traduz, bool AdicionaTempo) {
  if (!OnGravarLog && ArqLOG.isEmpty()) return;
  QString texto = Traduz ? Legivel(ParaAnsi(AString)) : AString;
  if (OnGravarLog) {
    bool tratado = false;
    // The handler sees the message without the time prefix, and by setting tratado it keeps the
    // message out of the log file.
    OnGravarLog(texto, tratado);
    if (tratado) return;
  }
  if (AdicionaTempo) texto = QStringLiteral("-- ") + HoraLog() + QStringLiteral(" - ") + texto;
  AnexarLog(ArqLOG, texto);
}

void TVOZaPosPrinter::DesligarHook() {
  // The callbacks are cleared before fsHook is destroyed, because they forward to it.
  fsDevice->HookAtivar = nullptr;
  fsDevice->HookDesativar = nullptr;
  fsDevice->HookEnviaString = nullptr;
  fsDevice->HookLeString = nullptr;
  fsHook.reset();
}

// Connects the device to a vendor library when the port is of the hook type, and removes such a
// connection otherwise. The text after the first colon of the port names the brand, so "XYZ: abc"
// asks for ABC; without a brand the first registered class that can initialise is used. Throws
// when no class fits. It must run before the device is opened, since opening goes through the
// callbacks set here.
void TVOZaPosPrinter::PrepararHook() {
  if (fsDevice->DeviceType() != dtHook) {
    DesligarHook();
    return;
  }
  const QString porta = fsDevice->Porta();
  const int colon = porta.indexOf(QLatin1Char(':'));
  QString marca = colon < 0 ? QString() : porta.mid(colon + 1).toUpper().trimmed();
  if (marca.isEmpty()) {
    for (const auto& c : HookClasses())
      if (c.CanInitilize()) {
        marca = c.Brand();
        break;
      }
    if (marca.isEmpty()) throw EPosPrinterException(QStringLiteral("Nenhuma biblioteca de modo USB encontrada"));
  }
  if (fsHook) {
    // The same brand keeps its hook object and callbacks. This return also skips SetModelo below,
    // so a model set after the hook was created survives a new activation.
    if (fsHook->BrandName() == marca) return;
    DesligarHook();
  }
  const TVOZaPosPrinterHookClass* classe = nullptr;
  for (const auto& c : HookClasses())
    if (c.Brand() == marca) {
      classe = &c;
      break;
    }
  if (!classe) throw EPosPrinterException(QStringLiteral("Marca ") + marca + QStringLiteral(", não tem suporte em modo USB"));
  fsHook = classe->Create();
  // The library dictates the model and replaces the configured one. Ativar calls this method
  // before setting fsAtivo, so SetModelo doesn't try to deactivate in the middle of an activation.
  SetModelo(static_cast<TVOZaPosPrinterModelo>(fsHook->PosPrinterModel()));
  fsHook->Init();
  // The lambdas look up fsHook when they are called and do nothing if it is gone.
  fsDevice->HookAtivar = [this](const QString& APort, const QString&) {
    if (fsHook) fsHook->Open(APort);
  };
  fsDevice->HookDesativar = [this](const QString&) {
    if (fsHook) fsHook->Close();
  };
  fsDevice->HookEnviaString = [this](const QByteArray& cmd) {
    if (fsHook) fsHook->WriteData(cmd);
  };
  fsDevice->HookLeString = [this](int NumBytes, int ATimeOut, QByteArray& Retorno) {
    if (fsHook) Retorno = fsHook->ReadData(NumBytes, ATimeOut);
  };
}

// Opens the port in a fixed order: hook first, then device, then the dialect's own setup. The log
// header is written before PrepararHook, so it shows the model that was set before a hook could
// replace it.
void TVOZaPosPrinter::Ativar() {
  if (fsAtivo) return;
  const QString traco(80, QLatin1Char('-'));
  QString linhaPorta;
  if (fsDevice->IsTXTFilePort())
    linhaPorta = QStringLiteral("  - Arquivo: ") + Porta();
  else if (fsDevice->IsDLLPort())
    linhaPorta = QStringLiteral("  - DLL....: ") + Porta();
  else if (fsDevice->IsSerialPort())
    linhaPorta = QStringLiteral("  - Serial.: ") + Porta() + QStringLiteral(" - ") + fsDevice->DeviceToString(false);
  else
    linhaPorta = QStringLiteral("  - Porta..: ") + Porta();
  GravarLog(QStringLiteral("\r\n") + traco + QStringLiteral("\r\nATIVAR - ") + DataHoraLog() +
                QStringLiteral("\r\n  - Modelo.: ") + fsPosPrinter->ModeloStr + QStringLiteral("\r\n  - TimeOut: ") +
                QString::number(fsDevice->TimeOut()) + QStringLiteral("\r\n") + linhaPorta + QStringLiteral("\r\n") +
                traco + QStringLiteral("\r\n"),
            false, false);
  PrepararHook();
  fsDevice->Ativar();
  // Set before Configurar, so that a dialect printing from there finds the printer active and
  // doesn't start a second activation.
  fsAtivo = true;
  try {
    fsPosPrinter->Configurar();
  } catch (...) {
    // A printer that could not be set up is not left marked active with its port open.
    fsDevice->Desativar();
    fsAtivo = false;
    throw;
  }
  // A freshly opened printer has received no settings yet, so the first block sent gets the
  // initialisation command in front.
  Inicializada = false;
}

// Closes the port and forgets the initialisation. Lines still in the buffer stay there and are
// neither printed nor dropped.
void TVOZaPosPrinter::Desativar() {
  if (!fsAtivo) return;
  const QString traco(80, QLatin1Char('-'));
  GravarLog(QStringLiteral("\r\n") + traco + QStringLiteral("\r\nDESATIVAR - ") + DataHoraLog() +
                QStringLiteral("\r\n") + traco + QStringLiteral("\r\n"),
            false, false);
  fsDevice->Desativar();
  fsAtivo = false;
  Inicializada = false;
}

// Converts text to bytes of the printer's code page. Page 0 stands for "no page set": the text
// then goes through RemoverAcentos and is sent in the system code page.
QByteArray TVOZaPosPrinter::CodificarPaginaDeCodigo(const QString& ATexto) const {
  int pagina = 0;
  switch (PaginaDeCodigo) {
    case pc437: pagina = 437; break;
    case pc850: pagina = 850; break;
    case pc852: pagina = 852; break;
    case pc860: pagina = 860; break;
    case pcUTF8: pagina = 65001; break;
    case pc1252: pagina = 1252; break;
    default: pagina = 0; break;
  }
  if (pagina == 0) return ParaAnsi(RemoverAcentos(ATexto));
  // The text in the system code page (what it lacks is "?"), then into the
  // printer's page.
  return ConverterCodePage(ParaAnsi(ATexto), pagina, 0);
}

// Prints the buffered lines followed by AString. With "A" and "B" in the buffer and "C" as
// argument the text is A, break, B, break, C, and PulaLinha adds the break after C. Without
// ControlePorta the printer must already be active; with it the port is opened here when needed.
void TVOZaPosPrinter::Imprimir(const QString& AString, bool PulaLinha, bool DecodificarTags, bool CodificarPagina,
                               int Copias) {
  QString texto;
  try {
    if (!ControlePorta && !fsAtivo) throw EPosPrinterException(QStringLiteral("Não está Ativo"));
    if (!fsAtivo) Ativar();
    if (VerificarImpressora) {
      // One status reading, made after activation, so LerStatusImpressora finds the printer active
      // and leaves it that way. The tests run from the most specific cause to the general error;
      // low paper, an open drawer or a failed reading doesn't stop the print.
      const TVOZaPosPrinterStatus st = LerStatusImpressora(1);
      QString falha;
      if (st.Contem(stTampaAberta))
        falha = QStringLiteral("com Tampa Aberta");
      else if (st.Contem(stSemPapel))
        falha = QStringLiteral("Sem Papel");
      else if (st.Contem(stOffLine))
        falha = QStringLiteral("Desligada");
      else if (st.Contem(stErro))
        falha = QStringLiteral("em Erro");
      if (!falha.isEmpty()) throw EPosPrinterException(QStringLiteral("Impressora ") + falha);
    }
  } catch (...) {
    // A refused print discards the buffered lines, so they don't turn up in front of the next
    // receipt. The flag makes AoMudarBuffer ignore this change.
    fsImprimindoBuffer = true;
    fsBuffer.Clear();
    fsImprimindoBuffer = false;
    throw;
  }
  const QString pulo = QString::fromLatin1(fsPosPrinter->Cmd.PuloDeLinha);
  for (const QString& linha : fsBuffer.Linhas()) texto += linha + pulo;
  // The lines are already copied into texto. Emptying the buffer before sending means a later
  // failure doesn't bring them back, and the caller has to supply them again.
  fsImprimindoBuffer = true;
  fsBuffer.Clear();
  fsImprimindoBuffer = false;
  texto += AString;

  if (OnGravarLog || !ArqLOG.isEmpty()) {
    GravarLog(QStringLiteral("Imprimir, Copias:%1, DecodificarTags:%2, TraduzirTags:%3")
                  .arg(Copias)
                  .arg(DecodificarTags ? QStringLiteral("SIM") : QStringLiteral("NAO"))
                  .arg(TraduzirTags() ? QStringLiteral("SIM") : QStringLiteral("NAO")));
    GravarLog(texto, true);
  }

  // Encoding comes before tag decoding because the tags turn into raw command bytes, which a code
  // page conversion would alter. The tags themselves are ASCII.
  QByteArray bytes = CodificarPagina ? CodificarPaginaDeCodigo(texto) : ParaAnsi(texto);
  // Line breaks are unified while the data is still text; after tag decoding a command parameter
  // with the value of a line feed could be taken for a break.
  bytes = TrocarQuebrasLinha(bytes, fsPosPrinter->Cmd.PuloDeLinha);
  if (DecodificarTags) bytes = fsTagProcessor.DecodificarTagsFormatacao(bytes);
  if (PulaLinha) bytes += fsPosPrinter->Cmd.PuloDeLinha;
  // Tags are decoded once and the same bytes are sent for each copy. With 0 copies nothing is
  // sent, though the buffer is already empty and the tags have already changed the font and other
  // settings. With ControlePorta the port is closed after each copy and reopened for the next.
  for (int i = 0; i < Copias; ++i) EnviarStringDevice(bytes);
}

void TVOZaPosPrinter::ImprimirLinha(const QString& AString) { Imprimir(AString, true, true, true, 1); }

// Entry point for raw command bytes, which skip encoding and tag decoding. Buffered text is
// printed first, otherwise a cut or a drawer command would overtake lines added before it. No
// extra break is requested, since buffered lines already end in one. An empty command still
// flushes the buffer.
void TVOZaPosPrinter::ImprimirCmd(const QByteArray& AString) {
  if (fsBuffer.Count() > 0) Imprimir(QString(), false, true, true, 1);
  if (!AString.isEmpty()) EnviarStringDevice(AString);
}

// Last step for printed data: opens the device if it is closed, adds the initialisation command
// when it is due, offers the block to the handler and sends it. With ControlePorta the device is
// closed again afterwards, on success and on failure.
void TVOZaPosPrinter::EnviarStringDevice(const QByteArray& AString) {
  if (AString.isEmpty()) return;
  QByteArray bloco = AString;
  // The device may be closed while fsAtivo is still true, because ControlePorta closes only the
  // device after a send.
  if (!fsDevice->Ativo()) {
    GravarLog(QStringLiteral("Ativando a porta: ") + Porta());
    fsDevice->Ativar();
  }
  try {
    // Three cases: a block that already contains the initialisation command isn't given a second
    // one; a bare reset command goes out as it is and leaves the flag false, so the next block is
    // initialised; another block gets the command in front. If the model has no such command, the
    // block is unchanged and the flag is still set.
    if (!Inicializada) {
      const QByteArray ini = fsPosPrinter->ComandoInicializa();
      if (!ini.isEmpty() && bloco.contains(ini)) {
        Inicializada = true;
      } else if (bloco != fsPosPrinter->Cmd.Zera) {
        GravarLog(QByteArray("EnviarStringDevice - Inicializando: ") + ini, true);
        bloco = ini + bloco;
        Inicializada = true;
      }
    }
    bool tratado = false;
    // Latin-1 maps each byte to one character, so the handler can recover the exact bytes. Setting
    // tratado means that the handler has taken the block and the device receives nothing.
    if (OnEnviarStringDevice) OnEnviarStringDevice(QString::fromLatin1(bloco), tratado);
    // The log line is made only when there is a log.
    const bool log = OnGravarLog || !ArqLOG.isEmpty();
    if (tratado) {
      if (log) GravarLog(QByteArray("OnEnviarStringDevice( ") + bloco + ")", true);
    } else {
      if (log) GravarLog(QByteArray("EnviarStringDevice( ") + bloco + ")", true);
      fsDevice->EnviaString(bloco);
    }
  } catch (...) {
    // The port is released before the error travels on, so the next send starts by opening it
    // again.
    if (ControlePorta && fsDevice->Ativo()) {
      GravarLog(QStringLiteral("Desativando a porta: ") + Porta());
      fsDevice->Desativar();
      if (!fsDevice->IsSerialPort()) Inicializada = false;
    }
    throw;
  }
  if (ControlePorta) {
    if (fsDevice->Ativo()) {
      GravarLog(QStringLiteral("Desativando a porta: ") + Porta());
      fsDevice->Desativar();
    }
    // After the port closes, a non-serial printer is initialised anew at the next send, while a
    // serial one keeps the flag and isn't sent the command again.
    if (!fsDevice->IsSerialPort()) Inicializada = false;
  }
}

void TVOZaPosPrinter::AoMudarBuffer() {
  // The buffer is being emptied or filled by the printer itself; printing from here would start a
  // nested Imprimir.
  if (fsImprimindoBuffer) return;
  // A limit of 0 turns automatic printing off. With a limit of 10 the eleventh line triggers the
  // print, and all eleven go out together.
  if (LinhasBuffer > 0 && fsBuffer.Count() > LinhasBuffer) {
    GravarLog(QStringLiteral("Esvaziando Buffer: %1 linhas").arg(fsBuffer.Count()));
    Imprimir(QString(), false, true, true, 1);
  }
}

// Resets the printer and sends the initialisation at once. The reset wipes the printer's settings,
// so the font state kept here returns to normal as well, except that the choice of font B is
// retained.
void TVOZaPosPrinter::Zerar() {
  GravarLog(QStringLiteral("Zerar"));
  ImprimirCmd(fsPosPrinter->Cmd.Zera);
  // Cleared because buffered text printed just before the reset may have set it.
  Inicializada = false;
  const bool b = FonteStatus.Contem(ftFonteB);
  FonteStatus = TVOZaPosFonte{ftNormal};
  if (b) FonteStatus.Incluir(ftFonteB);
  Inicializar();
}

void TVOZaPosPrinter::Inicializar() {
  GravarLog(QStringLiteral("Inicializar"));
  ImprimirCmd(fsPosPrinter->ComandoInicializa());
  // Set even when the model has no initialisation command and nothing was sent.
  Inicializada = true;
}

// Like Zerar, but the initialisation isn't sent now: clearing the flag leaves it to
// EnviarStringDevice, which adds it to the next block.
void TVOZaPosPrinter::Reset() {
  GravarLog(QStringLiteral("Reset"));
  ImprimirCmd(fsPosPrinter->Cmd.Zera);
  Inicializada = false;
  const bool b = FonteStatus.Contem(ftFonteB);
  FonteStatus = TVOZaPosFonte{ftNormal};
  if (b) FonteStatus.Incluir(ftFonteB);
}

void TVOZaPosPrinter::PularLinhas(int NumLinhas) {
  GravarLog(QStringLiteral("PularLinhas(%1)").arg(NumLinhas));
  // Zero means "use the configured gap between receipts". A negative number feeds nothing, though
  // ImprimirCmd still prints the buffer.
  if (NumLinhas == 0) NumLinhas = LinhasEntreCupons;
  ImprimirCmd(fsPosPrinter->ComandoPuloLinhas(NumLinhas));
}

// Sends the bare cut. Unlike the cut tags, it neither feeds paper first nor looks at CortaPapel,
// so a caller may want PularLinhas before it.
void TVOZaPosPrinter::CortarPapel(bool Parcial) {
  GravarLog(QStringLiteral("CortarPapel(") + (Parcial ? QStringLiteral("Parcial") : QStringLiteral("Total")) +
            QLatin1Char(')'));
  ImprimirCmd(Parcial ? fsPosPrinter->Cmd.CorteParcial : fsPosPrinter->Cmd.CorteTotal);
  Pausar(500);
}

void TVOZaPosPrinter::AbrirGaveta(int NumGaveta) {
  GravarLog(QStringLiteral("AbrirGaveta"));
  ImprimirCmd(fsPosPrinter->ComandoGaveta(NumGaveta));
  Pausar(500);
}

void TVOZaPosPrinter::ImprimirImagemStream(QIODevice& ABMPStream) {
  GravarLog(QStringLiteral("ImprimirBMP( %1 bytes )").arg(ABMPStream.size()));
  ImprimirCmd(fsPosPrinter->ComandoImprimirImagemStream(ABMPStream));
}

void TVOZaPosPrinter::ImprimirImagemArquivo(const QString& ArquivoBMP) {
  GravarLog(QStringLiteral("ImprimirBMP( ") + ArquivoBMP + QStringLiteral(" )"));
  // The image command is built before ImprimirCmd runs, so a missing or invalid file throws while
  // the buffered lines are still unprinted and kept.
  ImprimirCmd(fsPosPrinter->ComandoImprimirImagemArquivo(ArquivoBMP));
}

void TVOZaPosPrinter::ImprimirImagemRasterStr(const QByteArray& ARasterStr, int AWidth, int AHeight) {
  GravarLog(QStringLiteral("ImprimirBMP( %1 bytes, %2, %3 )").arg(ARasterStr.size()).arg(AWidth).arg(AHeight));
  ImprimirCmd(fsPosPrinter->ComandoImprimirImagemRasterStr(ARasterStr, AWidth, AHeight));
}

// A negative code means "keep the stored one". Values are stored in one byte, so the useful range
// is 0 to 255.
void TVOZaPosPrinter::ArmazenarKeyCodes(int AKC1, int AKC2) {
  if (AKC1 >= 0) ConfigLogo.KeyCode1 = static_cast<quint8>(AKC1);
  if (AKC2 >= 0) ConfigLogo.KeyCode2 = static_cast<quint8>(AKC2);
}

// Codes and factors given here stay in ConfigLogo and apply to later logo tags too. IgnorarLogo
// isn't consulted: it affects the logo tag, not this direct call.
void TVOZaPosPrinter::ImprimirLogo(int AKC1, int AKC2, int AFatorX, int AFatorY) {
  GravarLog(QStringLiteral("ImprimirLogo( %1, %2, %3, %4 )").arg(AKC1).arg(AKC2).arg(AFatorX).arg(AFatorY));
  ArmazenarKeyCodes(AKC1, AKC2);
  if (AFatorX >= 0) ConfigLogo.FatorX = static_cast<quint8>(AFatorX);
  if (AFatorY >= 0) ConfigLogo.FatorY = static_cast<quint8>(AFatorY);
  ImprimirCmd(fsPosPrinter->ComandoLogo());
}

void TVOZaPosPrinter::GravarLogoStream(QIODevice& ABMPStream, int AKC1, int AKC2) {
  GravarLog(QStringLiteral("GravarLogo( %1 bytes, %2, %3 )").arg(ABMPStream.size()).arg(AKC1).arg(AKC2));
  // The codes are stored before the command is built, because the dialect receives just the image
  // and has to find the logo position in ConfigLogo.
  ArmazenarKeyCodes(AKC1, AKC2);
  ImprimirCmd(fsPosPrinter->ComandoGravarLogoStream(ABMPStream));
}

void TVOZaPosPrinter::GravarLogoArquivo(const QString& ArquivoBMP, int AKC1, int AKC2) {
  GravarLog(QStringLiteral("GravarLogo( %1, %2, %3 )").arg(ArquivoBMP).arg(AKC1).arg(AKC2));
  ArmazenarKeyCodes(AKC1, AKC2);
  ImprimirCmd(fsPosPrinter->ComandoGravarLogoArquivo(ArquivoBMP));
}

void TVOZaPosPrinter::ApagarLogo(int AKC1, int AKC2) {
  GravarLog(QStringLiteral("ApagarLogo( %1, %2 )").arg(AKC1).arg(AKC2));
  ArmazenarKeyCodes(AKC1, AKC2);
  ImprimirCmd(fsPosPrinter->ComandoApagarLogo());
}

// Sends a command and reads the reply directly on the device, bypassing EnviarStringDevice: no
// initialisation is added, no handler is asked and the port isn't opened here. BytesToRead has two
// meanings: normally the number of bytes expected, but with WaitForTerminator the value of the
// byte that ends the reply, so 0 then means "read up to a zero byte".
QByteArray TVOZaPosPrinter::TxRx(const QByteArray& ACmd, quint8 BytesToRead, int ATimeOut, bool WaitForTerminator) {
  fsDevice->Limpar();
  GravarLog(QByteArray("TX -> ") + ACmd, true);
  // The device's own timeout is put back on both ways out, so a short status query doesn't change
  // the timeout of later printing.
  const int guardado = fsDevice->TimeOutMilissegundos();
  fsDevice->SetTimeOutMilissegundos(ATimeOut);
  QByteArray r;
  try {
    fsDevice->EnviaString(ACmd);
    Pausar(10);
    if (WaitForTerminator)
      r = fsDevice->LeString(ATimeOut, 0, QByteArray(1, static_cast<char>(BytesToRead)));
    else
      r = fsDevice->LeString(ATimeOut, BytesToRead);
  } catch (...) {
    fsDevice->SetTimeOutMilissegundos(guardado);
    throw;
  }
  fsDevice->SetTimeOutMilissegundos(guardado);
  GravarLog(QByteArray("RX <- ") + r, true);
  return r;
}

// Asks the dialect for the printer's condition, with at least one attempt. On ports other than
// serial, TCP or DLL it returns stNaoSerial without opening anything. Elsewhere it activates the
// printer if necessary and restores the earlier state afterwards, also on an exception.
TVOZaPosPrinterStatus TVOZaPosPrinter::LerStatusImpressora(int Tentativas) {
  if (Tentativas < 1) Tentativas = 1;
  GravarLog(QStringLiteral("LerStatusImpressora( %1 )").arg(Tentativas));
  TVOZaPosPrinterStatus st;
  if (!fsDevice->IsSerialPort() && !fsDevice->IsTCPPort() && !fsDevice->IsDLLPort()) {
    st = TVOZaPosPrinterStatus{stNaoSerial};
  } else {
    const bool eraAtivo = fsAtivo;
    try {
      SetAtivo(true);
      for (int i = 0; i < Tentativas; ++i) {
        // Starts from an empty set, so flags from a failed attempt don't mix with the next. With
        // three attempts, a clean second reading ends the loop, and if all fail the last result is
        // returned.
        st = TVOZaPosPrinterStatus{};
        fsPosPrinter->LerStatus(st);
        if (!st.Contem(stErroLeitura)) break;
      }
      // Flips the drawer flag for sensors wired the other way round. It sits after the loop so
      // that repeated attempts can't flip it twice.
      if (ConfigGaveta.SinalInvertido) st.Alternar(stGavetaAberta);
    } catch (...) {
      SetAtivo(eraAtivo);
      throw;
    }
    SetAtivo(eraAtivo);
  }
  if (!st.Vazio()) {
    QString nomes = QStringLiteral("   ");
    // Relies on stErro being the first and stErroLeitura the last status in the enum, without
    // gaps.
    for (int i = stErro; i <= stErroLeitura; ++i)
      if (st.Contem(static_cast<TVOZaPosTipoStatus>(i)))
        nomes += NomeStatus(static_cast<TVOZaPosTipoStatus>(i)) + QStringLiteral(", ");
    GravarLog(nomes);
  }
  return st;
}

// Returns the dialect's information text. Unlike the status reading it activates the printer
// before looking at the port type, and an unsupported port throws instead of giving a special
// result; the earlier active state is restored in both cases.
QString TVOZaPosPrinter::LerInfoImpressora() {
  GravarLog(QStringLiteral("LerInfoImpressora"));
  const bool eraAtivo = fsAtivo;
  QString r;
  try {
    SetAtivo(true);
    if (!fsDevice->IsSerialPort() && !fsDevice->IsTCPPort() && !fsDevice->IsDLLPort())
      throw EPosPrinterException(QStringLiteral("Leitura de Informações só disponivel em Portas Seriais ou TCP"));
    r = fsPosPrinter->LerInfo();
    if (!r.isEmpty()) GravarLog(QStringLiteral("   ") + r);
  } catch (...) {
    SetAtivo(eraAtivo);
    throw;
  }
  SetAtivo(eraAtivo);
  return r;
}

void TVOZaPosPrinter::RetornarTags(QStringList& AStringList, bool IncluiAjuda) {
  fsTagProcessor.RetornarTags(AStringList, IncluiAjuda);
}

// Prints the list of supported tags with their help. Whatever the buffer held is discarded.
void TVOZaPosPrinter::ImprimirTags() {
  QStringList tags;
  fsTagProcessor.RetornarTags(tags, true);
  // The flag holds back automatic printing while the list is added; a flush halfway would separate
  // the opening and closing of the block that keeps the listed tags from being executed.
  fsImprimindoBuffer = true;
  fsBuffer.Clear();
  fsBuffer.Add(QStringLiteral("</zera><c><ignorar_tags>"));
  fsBuffer.AddStrings(tags);
  fsBuffer.Add(QStringLiteral("</ignorar_tags>"));
  fsBuffer.Add(QStringLiteral("</corte_total>"));
  fsImprimindoBuffer = false;
  Imprimir(QString(), false, true, true, 1);
}

// A text line counts as its spacing plus 2: with a spacing of 30, ten lines give 320.
int TVOZaPosPrinter::CalcularAlturaTexto(int ALinhas) const { return ALinhas * (EspacoEntreLinhas + 2); }

int TVOZaPosPrinter::CalcularLinhasAltura(int AAltura) const {
  // Inverse of CalcularAlturaTexto, rounded to the nearest line. In the default rounding mode
  // halves go to the even number: with a spacing of 30, a height of 336 is 10.5 lines and gives
  // 10, while 368 is 11.5 and gives 12.
  return static_cast<int>(std::nearbyint(double(AAltura) / (EspacoEntreLinhas + 2)));
}

// Estimates the height of a QR code from the text length alone. The table holds, for the first 15
// sizes, the length at which the next size is needed. 19 characters give 21 modules and (21 + 10)
// * 8 = 248; 20 characters need 25 modules and give 280; 600 or more throw.
int TVOZaPosPrinter::CalcularAlturaQRCodeAlfaNumM(const QString& QRCodeData) const {
  static const int limites[] = {20, 38, 61, 90, 122, 154, 178, 221, 262, 311, 366, 419, 483, 528, 600};
  const int l = static_cast<int>(QRCodeData.size());
  int modulos = 0;
  for (int i = 0; i < 15; ++i)
    if (l < limites[i]) {
      // QR symbols start at 21 modules a side and grow by 4 with each version.
      modulos = 21 + 4 * i;
      break;
    }
  if (modulos == 0) throw EPosPrinterException(QStringLiteral("QRCode muito grande"));
  return (modulos + 10) * 8;
}

// Returns tag text, not printer commands, so the result has to go through Imprimir with tag
// decoding on. The block tags store the values in ConfigModoPagina, and the closing tag, which
// must come last, sends them. Note that the height parameter comes before the width.
QString TVOZaPosPrinter::ConfigurarRegiaoModoPagina(int AEsquerda, int ATopo, int AAltura, int ALargura) const {
  auto bloco = [](const char* nome, int v) {
    return QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(nome)).arg(v);
  };
  return bloco("mp_esquerda", AEsquerda) + bloco("mp_topo", ATopo) + bloco("mp_altura", AAltura) +
         bloco("mp_largura", ALargura) + bloco("mp_espaco", EspacoEntreLinhas) + QStringLiteral("</mp_configurar>");
}

// ---------------------------------------------------------------- tag vocabulary

void TVOZaPosPrinter::RegistrarTags() {
  auto L = [](std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens) r << QString::fromUtf8(i);
    return r;
  };
  TVOZaTagProcessor& p = fsTagProcessor;
  // Tags and help texts are parallel lists. The final argument tells whether a tag encloses
  // content: with false, as for the font tags, opening and closing are separate events handled by
  // TraduzirTag, so a font can stay on across prints; with true the enclosed bytes reach
  // TraduzirTagBloco as a whole.
  p.AddTags(L({"<e>", "</e>", "<a>", "</a>", "<n>", "</n>", "<s>", "</s>", "<c>", "</c>", "<i>", "</i>", "</fn>",
               "</fa>", "</fb>", "<in>", "</in>", "</ae>", "</ce>", "</ad>"}),
            L({"Liga Expandido", "Desliga Expandido", "Liga Altura Dupla", "Desliga Altura Dupla", "Liga Negrito",
               "Desliga Negrito", "Liga Sublinhado", "Desliga Sublinhado", "Liga Condensado", "Desliga Condensado",
               "Liga Italico", "Desliga Italico", "Fonte Normal", "Liga Fonte Tipo A (normal)",
               "Liga Fonte Tipo B (condensada)", "Liga Fonte Invertida (Fundo Preto)", "Desliga Fonte Invertida",
               "Liga Alinhamento a Esquerda", "Liga Alinhamento ao Centro", "Liga Alinhamento a Direita"}),
            false);
  p.AddTags(L({"</linha_simples>", "</linha_dupla>", "</pular_linhas>", "</logo>", "</corte>", "</corte_parcial>",
               "</corte_total>", "</abre_gaveta>", "</beep>", "</zera>", "</lf>", "</cr>", "</reset>"}),
            L({"Imprime Linha Simples", "Imprime Linha Dupla", "Pula N Linhas de acordo com propriedade do componente",
               "Imprime Logotipo já gravado na Impressora (use utilitário do fabricante)",
               "Efetua Corte, conforme configuração de \"TipoCorte\"",
               "Efetua Corte Parcial no Papel (não disponivel em alguns modelos)", "Efetua Corte Total no papel",
               "Aciona a abertura da Gaveta de Dinheiro",
               "Emite um Beep na Impressora (não disponivel em alguns modelos)",
               "Reseta as configurações de Fonte Alinhamento.<LF>Ajusta Página de Código e Espaço entre Linhas",
               "Pula para a própxima linha", "Retorna para o Inicio da Linha",
               "Reseta as configurações de Fonte Alinhamento"}),
            false);
  p.AddTags(L({"<ad>", "<ae>", "<ce>"}),
            L({"Texto Alinhado a Direita", "Texto Alinhado a Esquerda", "Texto Centralizado"}), true);
  p.AddTags(TagsCodBarras(),
            L({"Cod.Barras EAN8 - 7 numeros e 1 dig.verificador", "Cod.Barras EAN13 - 12 numeros e 1 dig.verificador",
               "Cod.Barras \"Standard 2 of 5\" - apenas números, tamanho livre",
               "Cod.Barras \"Interleaved 2 of 5\" - apenas números, tamanho PAR",
               "Cod.Barras Code11 - apenas números, tamanho livre",
               "Cod.Barras Code39 - Aceita: 0..9,A..Z, ,$,%,*,+,-,.,/, tamanho livre",
               "Cod.Barras Code93 - Aceita: 0..9,A..Z,-,., ,$,/,+,%, tamanho livre",
               "Cod.Barras Code128 - Todos os caracteres ASCII, tamanho livre",
               "Cod.Barras UPCA - 11 numeros e 1 dig.verificador", "Cod.Barras UPCE - 11 numeros e 1 dig.verificador",
               "Cod.Barras CodaBar - Aceita: 0..9,A..D,a..d,$,+,-,.,/,:, tamanho livre",
               "Cod.Barra MSI - Apenas números, 1 dígito verificador", "Cod.Barras Code128 - Subtipo A",
               "Cod.Barras Code128 - Subtipo B (padrão) = <code128>",
               "Cod.Barras Code128 - Subtipo C (informar valores em BCD)", "Cod.Barras QrCode"}),
            true);
  // One row keeps a tag, its kind and its help text together, because this group mixes standalone
  // and block tags.
  struct Item {
    const char* tag;
    bool bloco;
    const char* ajuda;
  };
  static const Item itens[] = {
      {"<abre_gaveta>", true, "Abertura de Gaveta Específica (1 ou 2)"},
      {"<barra_mostrar>", true, "Configura se deve exibir conteudo abaixo do Cod.Barras: 0-NAO; 1-SIM"},
      {"<barra_largura>", true, "Configura a Largura das Barras do Cod.Barras: 0 a 5. (0=default)"},
      {"<barra_altura>", true, "Configura a Altura do Cod.Barras: 0 a 255. (0=default)"},
      {"<qrcode>", true, "Imprime QRCode de acordo com \"ConfigQRCode\""},
      {"<qrcode_tipo>", true, "Configura o Tipo de QRCode: 1,2"},
      {"<qrcode_largura>", true, "Configura a Largura do QRCode: 1 a 16"},
      {"<qrcode_error>", true, "Configura o Error Level do QRCode: 0 a 3"},
      {"<bmp>", true,
       "Imprime Imagem BMP monocromática. Conteúdo pode ser: Path da Imagem, Stream em Base64 ou AscII Art (0 e 1)"},
      {"<mp>", false, "Liga Modo de Impressão em Página (em memória)"},
      {"</mp>", false, "Desliga Modo de Impressão Página (em memória)"},
      {"</mp_imprimir>", false, "Comanda a Impressão da Página na memória"},
      {"<mp_direcao>", true,
       "Direção Texto no Modo Página: 0-Esquerda/Direta, 1-Topo/Baixo, 2-Direita/Esquerda, 3-Baixo/Topo"},
      {"<mp_esquerda>", true, "Posição Inicial Horizontal Modo Página (Esquerda)"},
      {"<mp_topo>", true, "Posição Inicial Vertical Modo Página (Topo)"},
      {"<mp_largura>", true, "Largura da Região no Modo Página"},
      {"<mp_altura>", true, "Altura da Região no Modo Página"},
      {"<mp_espaco>", true, "Espaço entre Linhas na Região no Modo Página"},
      {"</mp_configurar>", false, "Envia a configuração de Coordenadas da Região e direção do Modo Página"},
      {"<logo_imprimir>", true, "Configura a Impressão ou não do Logo Tipo: 0-NÃO, 1-SIM (default = 1)"},
      {"<logo_kc1>", true, "Configura a posição KC1 do Logo a ser impresso. Ex: 0=48"},
      {"<logo_kc2>", true, "Configura a posição KC2 do Logo a ser impresso. Ex: 1=49"},
      {"<logo_fatorx>", true, "Configura o aumento Horizonal do Logo, de 1 a 4"},
      {"<logo_fatory>", true, "Configura o aumento Vertical do Logo, de 1 a 4"},
      {"<ignorar_tags>", true, "Ignora todas as Tags contidas no Bloco"},
  };
  for (const Item& i : itens)
    p.AddTags({QString::fromUtf8(i.tag)}, {QString::fromUtf8(i.ajuda)}, i.bloco);
}

// Turns a standalone tag into command bytes and updates the matching state of the printer object.
// The state changes while the text is being decoded, before the bytes are sent, so later tags in
// the same text already see it. A tag without a branch gives an empty result.
QByteArray TVOZaPosPrinter::TraduzirTag(const QString& ATag) {
  TVOZaPosPrinterClass& d = *fsPosPrinter;
  QByteArray r;
  auto fonte = [&](TVOZaPosTipoFonte f, bool ligar) {
    // The font state changes even if the model has no command for it, and Colunas follows the
    // recorded state.
    r = d.ComandoFonte(f, ligar);
    if (ligar)
      FonteStatus.Incluir(f);
    else
      FonteStatus.Excluir(f);
  };
  auto fonteNormal = [&] {
    // Font B outlives a return to the normal font, as in Zerar and Reset.
    const bool b = FonteStatus.Contem(ftFonteB);
    FonteStatus = TVOZaPosFonte{ftNormal};
    if (b) FonteStatus.Incluir(ftFonteB);
  };
  auto corte = [&](bool parcial) {
    // The feed comes before the cut so the last printed lines clear the blade, and it happens even
    // when CortaPapel is off.
    r = d.ComandoPuloLinhas(LinhasEntreCupons);
    if (CortaPapel) r += parcial ? d.Cmd.CorteParcial : d.Cmd.CorteTotal;
  };
  const QString& t = ATag;
  if (t == QLatin1String("<e>")) fonte(ftExpandido, true);
  else if (t == QLatin1String("</e>")) fonte(ftExpandido, false);
  else if (t == QLatin1String("<a>")) fonte(ftAlturaDupla, true);
  else if (t == QLatin1String("</a>")) fonte(ftAlturaDupla, false);
  else if (t == QLatin1String("<n>")) fonte(ftNegrito, true);
  else if (t == QLatin1String("</n>")) fonte(ftNegrito, false);
  else if (t == QLatin1String("<s>")) fonte(ftSublinhado, true);
  else if (t == QLatin1String("</s>")) fonte(ftSublinhado, false);
  else if (t == QLatin1String("<c>")) fonte(ftCondensado, true);
  else if (t == QLatin1String("</c>")) fonte(ftCondensado, false);
  else if (t == QLatin1String("<i>")) fonte(ftItalico, true);
  else if (t == QLatin1String("</i>")) fonte(ftItalico, false);
  else if (t == QLatin1String("<in>")) fonte(ftInvertido, true);
  else if (t == QLatin1String("</in>")) fonte(ftInvertido, false);
  else if (t == QLatin1String("</fb>")) fonte(ftFonteB, true);
  else if (t == QLatin1String("</fa>")) fonte(ftFonteB, false);
  else if (t == QLatin1String("</fn>")) {
    r = d.Cmd.FonteNormal;
    fonteNormal();
  } else if (t == QLatin1String("</zera>")) {
    // The initialisation is part of this result, so the flag is set to keep EnviarStringDevice
    // from adding it again.
    r = d.Cmd.Zera + d.ComandoInicializa();
    Inicializada = true;
    fonteNormal();
  } else if (t == QLatin1String("</reset>")) {
    r = d.Cmd.Zera;
    Inicializada = false;
    fonteNormal();
  } else if (t == QLatin1String("</linha_simples>")) r = QByteArray(Colunas(), '-');
  else if (t == QLatin1String("</linha_dupla>")) r = QByteArray(Colunas(), '=');
  else if (t == QLatin1String("</pular_linhas>")) r = d.ComandoPuloLinhas(LinhasEntreCupons);
  else if (t == QLatin1String("</corte_parcial>")) corte(true);
  else if (t == QLatin1String("</corte_total>")) corte(false);
  else if (t == QLatin1String("</corte>")) corte(TipoCorte == ctParcial);
  else if (t == QLatin1String("</abre_gaveta>")) r = d.ComandoGaveta(1);
  else if (t == QLatin1String("</beep>")) r = d.Cmd.Beep;
  else if (t == QLatin1String("</logo>")) r = ConfigLogo.IgnorarLogo ? QByteArray() : d.ComandoLogo();
  else if (t == QLatin1String("</lf>")) r = d.ComandoPuloLinhas(1);
  else if (t == QLatin1String("</cr>")) r = QByteArray(1, '\r');
  else if (t == QLatin1String("</ae>")) {
    r = d.Cmd.AlinhadoEsquerda;
    Alinhamento = alEsquerda;
  } else if (t == QLatin1String("</ad>")) {
    r = d.Cmd.AlinhadoDireita;
    Alinhamento = alDireita;
  } else if (t == QLatin1String("</ce>")) {
    r = d.Cmd.AlinhadoCentro;
    Alinhamento = alCentro;
  } else if (t == QLatin1String("<mp>")) {
    r = d.Cmd.LigaModoPagina;
    ModoPagina = true;
  } else if (t == QLatin1String("</mp>")) {
    // The page is printed before the mode is left, so what was composed in memory reaches the
    // paper.
    r = d.Cmd.ImprimePagina + d.Cmd.DesligaModoPagina;
    ModoPagina = false;
  } else if (t == QLatin1String("</mp_imprimir>")) r = d.Cmd.ImprimePagina;
  else if (t == QLatin1String("</mp_configurar>")) r = d.ComandoConfiguraModoPagina();
  if (OnGravarLog || !ArqLOG.isEmpty()) GravarLog(ParaAnsi(QStringLiteral("TraduzirTag(") + t + QStringLiteral(") -> ")) + r, true);
  return r;
}

// Decides from the content how an image is given: rows of 0 and 1, Base64 data or a file path, in
// that order. Returns nothing for blank content.
QByteArray TVOZaPosPrinter::ImagemDoBloco(const QByteArray& AConteudo) {
  const QByteArray c = AConteudo.trimmed();
  if (c.isEmpty()) return {};
  const QByteArray inicio = c.left(10);
  // The first ten bytes must all be 0 or 1, so the first row needs at least ten columns; a shorter
  // one has a line break among them. The test precedes the Base64 one because 0 and 1 are valid
  // Base64 characters too.
  bool arte = inicio.size() == 10;
  for (char ch : inicio)
    if (ch != '0' && ch != '1') arte = false;
  if (arte) {
    QStringList linhas;
    for (QByteArray l : c.split('\n')) {
      // Trimming removes a carriage return left by the split, and blank rows are dropped instead
      // of becoming empty image lines.
      l = l.trimmed();
      if (!l.isEmpty()) linhas << QString::fromLatin1(l);
    }
    QByteArray raster;
    int w = 0, h = 0;
    AscIIParaRaster(linhas, raster, w, h);
    if (raster.isEmpty() || w <= 0 || h <= 0) return {};
    return fsPosPrinter->ComandoImprimirImagemRasterStr(raster, w, h);
  }
  if (EhBase64(QString::fromLatin1(c))) {
    QByteArray bmp = QByteArray::fromBase64(c);
    QBuffer buf(&bmp);
    buf.open(QIODevice::ReadOnly);
    return fsPosPrinter->ComandoImprimirImagemStream(buf);
  }
  // Content that is neither art nor Base64 is taken as a path.
  return fsPosPrinter->ComandoImprimirImagemArquivo(DeAnsi(c));
}

// Gives the dialect the first chance at a block and applies the common handling when it returns
// the content unchanged. Configuration tags store a value and return nothing, so they print
// nothing and affect the codes, logos and page settings that come after them in the text.
QByteArray TVOZaPosPrinter::TraduzirTagBloco(const QString& ATag, const QByteArray& ConteudoBloco) {
  QByteArray r = fsPosPrinter->TraduzirTagBloco(ATag, ConteudoBloco);
  if (r == ConteudoBloco) {
    const QString& t = ATag;
    int n = 0;
    bool b = false;
    if (t == QLatin1String("<ae>")) {
      // Padding depends on the font active at this point, and content longer than the line is cut,
      // not wrapped.
      r = ConteudoBloco.leftJustified(Colunas(), ' ', true);
    } else if (t == QLatin1String("<ad>")) {
      r = ConteudoBloco.rightJustified(Colunas(), ' ', true);
    } else if (t == QLatin1String("<ce>")) {
      const int cols = Colunas();
      const int esquerda = (cols - static_cast<int>(ConteudoBloco.size())) / 2;
      // With 48 columns, 11 characters get 18 spaces on the left and 19 on the right. Content
      // wider than the line gives a negative margin, which is raised to 0 before the text is cut.
      r = (QByteArray(qMax(0, esquerda), ' ') + ConteudoBloco).leftJustified(cols, ' ', true);
    } else if (t == QLatin1String("<abre_gaveta>")) {
      // Empty or non-numeric content opens drawer 1.
      r = fsPosPrinter->ComandoGaveta(ComoInteiro(ConteudoBloco, n) ? n : 1);
    } else if (t == QLatin1String("<qrcode>")) {
      r = fsPosPrinter->ComandoQrCode(ConteudoBloco);
    } else if (t == QLatin1String("<bmp>")) {
      r = ImagemDoBloco(ConteudoBloco);
    } else if (t == QLatin1String("<qrcode_tipo>")) {
      // The current value is loaded first, so unreadable content sets the same value again.
      n = ConfigQRCode.Tipo();
      ComoInteiro(ConteudoBloco, n);
      ConfigQRCode.SetTipo(n);
      r.clear();
    } else if (t == QLatin1String("<qrcode_largura>")) {
      n = ConfigQRCode.LarguraModulo();
      ComoInteiro(ConteudoBloco, n);
      ConfigQRCode.SetLarguraModulo(n);
      r.clear();
    } else if (t == QLatin1String("<qrcode_error>")) {
      n = ConfigQRCode.ErrorLevel();
      ComoInteiro(ConteudoBloco, n);
      ConfigQRCode.SetErrorLevel(n);
      r.clear();
    } else if (t == QLatin1String("<mp_direcao>")) {
      n = 0;
      ComoInteiro(ConteudoBloco, n);
      // Unlike the other settings, bad or out-of-range content doesn't keep the current direction
      // but returns to left-to-right.
      ConfigModoPagina.Direcao = (n >= 0 && n <= 3) ? static_cast<TVOZaPosDirecao>(n) : dirEsquerdaParaDireita;
      r.clear();
    } else if (t == QLatin1String("<mp_esquerda>")) {
      ComoInteiro(ConteudoBloco, ConfigModoPagina.Esquerda);
      r.clear();
    } else if (t == QLatin1String("<mp_topo>")) {
      ComoInteiro(ConteudoBloco, ConfigModoPagina.Topo);
      r.clear();
    } else if (t == QLatin1String("<mp_altura>")) {
      ComoInteiro(ConteudoBloco, ConfigModoPagina.Altura);
      r.clear();
    } else if (t == QLatin1String("<mp_largura>")) {
      ComoInteiro(ConteudoBloco, ConfigModoPagina.Largura);
      r.clear();
    } else if (t == QLatin1String("<mp_espaco>")) {
      n = ConfigModoPagina.EspacoEntreLinhas;
      // Parsed into an int because ComoInteiro can't write to the one-byte field directly.
      ComoInteiro(ConteudoBloco, n);
      ConfigModoPagina.EspacoEntreLinhas = static_cast<quint8>(n);
      r.clear();
    } else if (t == QLatin1String("<barra_mostrar>")) {
      if (ComoBooleano(ConteudoBloco, b)) ConfigBarras.MostrarCodigo = b;
      r.clear();
    } else if (t == QLatin1String("<barra_largura>")) {
      ComoInteiro(ConteudoBloco, ConfigBarras.LarguraLinha);
      r.clear();
    } else if (t == QLatin1String("<barra_altura>")) {
      ComoInteiro(ConteudoBloco, ConfigBarras.Altura);
      r.clear();
    } else if (t == QLatin1String("<logo_imprimir>")) {
      // The tag says whether to print the logo and the field whether to ignore it, hence the
      // negation: 1 stores false. Unreadable content leaves the field alone.
      if (ComoBooleano(ConteudoBloco, b)) ConfigLogo.IgnorarLogo = !b;
      r.clear();
    } else if (t == QLatin1String("<logo_kc1>") || t == QLatin1String("<logo_kc2>") ||
               t == QLatin1String("<logo_fatorx>") || t == QLatin1String("<logo_fatory>")) {
      // The four logo tags differ just in the field they set, so a reference selects it and the
      // parsing is shared.
      quint8& alvo = t == QLatin1String("<logo_kc1>")   ? ConfigLogo.KeyCode1
                     : t == QLatin1String("<logo_kc2>") ? ConfigLogo.KeyCode2
                     : t == QLatin1String("<logo_fatorx>") ? ConfigLogo.FatorX
                                                           : ConfigLogo.FatorY;
      n = alvo;
      ComoInteiro(ConteudoBloco, n);
      alvo = static_cast<quint8>(n);
      r.clear();
    } else if (TagsCodBarras().contains(t)) {
      // The content is cleaned for its symbology first, so the dialects receive filtered and
      // padded codes.
      r = fsPosPrinter->ComandoCodBarras(t, NormalizarCodBarras(t, ConteudoBloco));
    }
  }
  if (OnGravarLog || !ArqLOG.isEmpty())
    GravarLog(ParaAnsi(QStringLiteral("TraduzirTagBloco(") + ATag + QStringLiteral(", ")) + ConteudoBloco + ") -> " + r,
              true);
  return r;
}
