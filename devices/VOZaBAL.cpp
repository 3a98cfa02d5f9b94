/*
 * Requests a weight from a scale, gathers the answer's bytes until they form a whole frame, and
 * turns them into a weight or a negative status value. TVOZaBAL owns the port and one driver and
 * forwards to it; TVOZaBALClass supplies the request, read and conversion steps, which drivers can
 * override. A read leaves its result in UltimoPesoLido and UltimaResposta, where LePeso and the
 * timer pick it up for OnLePeso. The driver keeps a plain pointer to the component's device, so
 * the device must be created before it and outlive it.
 */
#include "devices/VOZaBAL.h"

#include "devices/VOZaBALMarcas.h"
#include "devices/VOZaBALToledo.h"
#include "devices/VOZaDeviceUtil.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTime>

#include <algorithm>
#include <climits>

using VOZaBALTexto::Copiar;
using VOZaBALTexto::Separador;
using VOZaBALTexto::Texto;

namespace {
QString Hora() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz")); }
// Raises the exception type that InterpretarRepostaPeso catches to try the status letters instead.
[[noreturn]] void NaoNumero(const QString& t) {
  throw EVOZaConversaoException(QStringLiteral("\"%1\" não é um número válido").arg(t));
}
}  // namespace

// ---------------------------------------------------------------- driver base

TVOZaBALClass::TVOZaBALClass(QObject* AOwner) {
  // A null owner fails the cast as well and ends in the same exception.
  auto* bal = dynamic_cast<TVOZaBAL*>(AOwner);
  if (!bal) throw Exception(TextoNativo(QStringLiteral("Essa Classe deve ser instanciada por TVOZaBAL")));
  fpDevice = &bal->Device();
  // Acts on the component's shared device each time a driver is created, so a model change runs it
  // too.
  fpDevice->SetDefaultValues();
}

TVOZaBALClass::~TVOZaBALClass() = default;

// Both signs become the decimal separator, so thousands marks are not understood: "1.250" becomes
// "1,250", but "1.234,5" becomes "1,234,5", which LerFloat refuses.
QString TVOZaBALClass::TrocarSeparadores(const QString& ATexto) {
  QString t = ATexto;
  t.replace(QLatin1Char('.'), Separador());
  t.replace(QLatin1Char(','), Separador());
  return t;
}

double TVOZaBALClass::LerFloat(const QString& ATexto) {
  const QString t = ATexto.trimmed();
  const QString sep = QRegularExpression::escape(QString(Separador()));
  // Built once, on the first call, with the separator in force then. With a comma it accepts
  // "12,", ",5" and "1,5e3", and refuses an empty text, a lone "," and "1.5".
  static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(sep));
  if (!numero.match(t).hasMatch()) NaoNumero(ATexto);
  QString c = t;
  c.replace(Separador(), QLatin1Char('.'));
  bool ok = false;
  const double v = c.toDouble(&ok);
  if (!ok) NaoNumero(ATexto);
  return v;
}

// Skips leading blanks only: "  -45" gives -45, while "12 " is refused.
int TVOZaBALClass::LerInteiro(const QString& ATexto) {
  int i = 0;
  while (i < ATexto.size() && ATexto[i] == QLatin1Char(' ')) ++i;
  const QString t = ATexto.mid(i);
  static const QRegularExpression inteiro(QStringLiteral("^[+-]?\\d+$"));
  if (!inteiro.match(t).hasMatch()) NaoNumero(ATexto);
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  // Too many digits for 64 bits clear ok; 3000000000 fits there but not in an int, so the range is
  // checked as well.
  if (!ok || v > INT_MAX || v < INT_MIN) NaoNumero(ATexto);
  return static_cast<int>(v);
}

// The divisor applies only to a field without a separator: with 1000, "01250" gives 1.25, and
// "1.250" gives 1.25 undivided.
double TVOZaBALClass::ConversaoPadrao(const QString& ACampo, int ADivisor) {
  const QString t = TrocarSeparadores(ACampo).trimmed();
  if (t.contains(Separador())) return LerFloat(t);
  return double(LerInteiro(t)) / ADivisor;
}

double TVOZaBALClass::MapearLetra(const QString& ACampo, double AFallback, bool ComS) {
  const QString t = ACampo.trimmed();
  // Only the first character counts, so "IIIII" is unstable; the blank stands in for an empty
  // field, which then gives AFallback.
  const QChar c = t.isEmpty() ? QLatin1Char(' ') : t[0];
  if (c == QLatin1Char('I')) return -1;
  if (c == QLatin1Char('N')) return -2;
  if (ComS && c == QLatin1Char('S')) return -10;
  return AFallback;
}

void TVOZaBALClass::GravarLog(const QString& ATexto) { VOZaDeviceUtil::AnexarLog(ArqLOG, ATexto); }

void TVOZaBALClass::EnviarPedido(const QByteArray& APedido, bool ALimpar) {
  // Logged before sending, so the request is on record even when the port fails.
  GravarLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" TX -> ") + VOZaDeviceUtil::Legivel(APedido));
  if (ALimpar) fpDevice->Limpar();
  fpDevice->EnviaString(APedido);
  // Tells QuadroTerminado whether the next read starts on a cleared line, where a frame without an
  // STX can be accepted from the first byte.
  fpInicioLimpo = ALimpar;
}

// Without an end mark LerResposta can only wait for silence; a protocol that has one overrides
// this.
TVOZaBALClass::TQuadro TVOZaBALClass::Quadro(const QByteArray&) const { return {0, kPeloSilencio}; }

// Scans every end mark and keeps the last frame found; bytes after the last end mark are ignored.
// With CR as end mark and the bytes "xx", CR, STX, "1250", CR on a line that was not cleared, the
// first segment is rejected and the result is 3 to 9 with comInicio true.
TVOZaBALClass::TQuadro TVOZaBALClass::QuadroTerminado(const QByteArray& aRecebido, const QByteArray& aFins,
                                                      bool aStxObrigatorio) const {
  TQuadro q;
  qsizetype inicioSegmento = 0;  // just after the previous end mark
  for (qsizetype i = 0; i < aRecebido.size(); ++i) {
    if (!aFins.contains(aRecebido[i])) continue;
    qsizetype fim = i + 1;
    // The LF of a CR LF pair belongs to this frame; left out, it would open the next segment.
    if (aRecebido[i] == '\r' && fim < aRecebido.size() && aRecebido[fim] == '\n') ++fim;
    // The nearest STX before the end mark wins, which drops a frame cut off by a newer one. An STX
    // before inicioSegmento belongs to an earlier frame.
    const qsizetype stx = aRecebido.lastIndexOf('\x02', i);
    if (stx >= inicioSegmento) {
      q = {stx, fim, true};
    } else if (!aStxObrigatorio && (inicioSegmento > 0 || fpInicioLimpo)) {
      // An earlier end mark proves where this segment starts, so it counts as whole. The first
      // segment has only the cleared line to vouch for it, and LerResposta waits for silence
      // before taking it.
      q = {inicioSegmento, fim, inicioSegmento > 0};
    }
    inicioSegmento = fim;
    i = fim - 1;
  }
  return q;
}

QByteArray TVOZaBALClass::LerResposta(int MillisecTimeOut) {
  QElapsedTimer relogio;
  relogio.start();
  // The line is silent when no byte comes for as long as a few characters
  // take at its speed, and never less than 60 ms.
  const int baud = std::max(300, fpDevice->Baud());
  // Four characters of ten bits each, in ms: 300 baud gives 134, while 9600 gives 5 and is raised
  // to 60. The floor of 300 on the rate also prevents a division by zero.
  const int silencio = std::max(60, 4 * 10 * 1000 / baud + 1);
  QByteArray recebido = fpDevice->LeString(MillisecTimeOut, 0, QByteArray());
  for (;;) {
    const TQuadro q = Quadro(recebido);
    const qint64 resta = MillisecTimeOut - relogio.elapsed();
    if (q.fim >= 0) {
      // A frame with a proven start is taken at once. Otherwise new bytes within the silence time
      // send the loop round again, and the frame is sought afresh in everything received.
      if (q.comInicio || resta <= 0 || !fpDevice->HaDadosEm(static_cast<int>(std::min<qint64>(resta, silencio)))) {
        // A cleared line vouches for one read only; the next may begin in the middle of a frame.
        fpInicioLimpo = false;
        // Bytes before and after the frame are dropped.
        return recebido.mid(q.inicio, q.fim - q.inicio);
      }
    } else if (q.fim == kPeloSilencio) {
      // Silence or the end of the time-out closes the answer, and everything received is returned.
      if (resta <= 0 || !fpDevice->HaDadosEm(static_cast<int>(std::min<qint64>(resta, silencio)))) break;
    } else if (resta <= 0 || !fpDevice->HaDadosEm(static_cast<int>(resta))) {
      fpInicioLimpo = false;
      // The caller never receives these bytes, so the log is the only place that shows them.
      GravarLogRX(recebido);
      throw EVOZaException(TextoNativo(QStringLiteral("Resposta incompleta da balança")));
    }
    recebido += fpDevice->LeString(static_cast<int>(std::max<qint64>(1, resta)), 0, QByteArray());
  }
  fpInicioLimpo = false;
  return recebido;
}

void TVOZaBALClass::GravarLogRX(const QByteArray& AResposta, const QString& APrefixo) {
  GravarLog(APrefixo + Hora() + QStringLiteral(" RX <- ") + VOZaDeviceUtil::Legivel(AResposta));
}

void TVOZaBALClass::GravarLogFinal(const QString& ASeparador, const QByteArray& AResposta, const QString& ASufixo) {
  GravarLog(QStringLiteral("              UltimoPesoLido: ") + FloatParaTexto(UltimoPesoLido, Separador()) + ASeparador +
            VOZaDeviceUtil::Legivel(AResposta) + ASufixo);
}

void TVOZaBALClass::Ativar() {
  if (Ativo) return;
  const QString traco(80, QLatin1Char('-'));
  GravarLog(QStringLiteral("\r\n") + traco + QStringLiteral("\r\nATIVAR - ") + VOZaDeviceUtil::DataHoraLog() +
            QStringLiteral(" - Modelo: ") + ModeloStr + QStringLiteral(" - Porta: ") + fpDevice->Porta() +
            QStringLiteral("         Device: ") + fpDevice->DeviceToString(false) + QStringLiteral("\r\n") + traco +
            QStringLiteral("\r\n"));
  // Without a port the driver still becomes active, but nothing is opened. If opening throws,
  // Ativo stays false.
  if (!fpDevice->Porta().isEmpty()) fpDevice->Ativar();
  Ativo = true;
  UltimaResposta.clear();
  UltimoPesoLido = 0;
}

void TVOZaBALClass::Desativar() {
  if (!Ativo) return;
  if (!fpDevice->Porta().isEmpty()) fpDevice->Desativar();
  Ativo = false;
}

// The request is a single ENQ byte, sent after pending bytes are discarded.
void TVOZaBALClass::SolicitarPeso() { EnviarPedido(QByteArray(1, '\x05')); }

void TVOZaBALClass::LeSerial(int MillisecTimeOut) {
  UltimoPesoLido = 0;
  UltimaResposta.clear();
  try {
    UltimaResposta = LerResposta(MillisecTimeOut);
    GravarLogRX(UltimaResposta);
    UltimoPesoLido = InterpretarRepostaPeso(UltimaResposta);
  } catch (...) {
    // Every failure becomes -9. UltimaResposta stays empty when the read failed, but keeps the
    // bytes when only their interpretation did.
    UltimoPesoLido = -9;
  }
  GravarLogFinal(SeparadorLogLeitura(), UltimaResposta, SufixoLogLeitura());
}

// ALinhas must be at least 3, because the last three values are indexed below. The time-out is
// passed to each line's read, not shared among them.
void TVOZaBALClass::LerLinhasIguais(int MillisecTimeOut, int ALinhas, bool AMensagemNaResposta) {
  UltimoPesoLido = 0;
  UltimaResposta.clear();
  try {
    std::vector<double> valores;
    for (int i = 0; i < ALinhas; ++i) {
      UltimaResposta = fpDevice->LeString(MillisecTimeOut, 0, QByteArray(1, '\r'));
      GravarLogRX(UltimaResposta);
      valores.push_back(InterpretarRepostaPeso(UltimaResposta));
    }
    // The last three lines must agree; the ones before are not compared.
    const double v = valores[std::size_t(ALinhas - 3)];
    // Values 1.2, 1.3, 1.25, 1.25, 1.25 give 1.25; a difference among the last three gives -1,
    // unstable.
    UltimoPesoLido = (v == valores[std::size_t(ALinhas - 2)] && v == valores[std::size_t(ALinhas - 1)]) ? v : -1;
  } catch (const std::exception& e) {
    UltimoPesoLido = -9;
    if (AMensagemNaResposta) {
      // The error text takes the place of the answer, so the final log line and OnLePeso carry it.
      UltimaResposta = VOZaDeviceUtil::ParaAnsi(MensagemDe(e));
    }
  } catch (...) {
    UltimoPesoLido = -9;
  }
  GravarLogFinal(SeparadorLogLeitura(), UltimaResposta);
}

// Repeats only while the weight is unstable (-1); any other value, -9 included, ends the loop. A
// time-out of 0 returns -1 without reading.
double TVOZaBALClass::AguardarRespostaPeso(int MillisecTimeOut, bool Solicitar) {
  double resultado = -1;
  const qint64 limite = VOZaDeviceUtil::AgoraMs() + MillisecTimeOut;
  while (resultado == -1 && limite > VOZaDeviceUtil::AgoraMs()) {
    if (Solicitar) {
      SolicitarPeso();
      VOZaDeviceUtil::Dormir(200);
    }
    const qint64 resta = limite - VOZaDeviceUtil::AgoraMs();
    // Each read gets at least a second, so the call can overrun its limit: with 3000 ms, a try
    // begun at 2900 may last until about 4100.
    LeSerial(static_cast<int>(std::max<qint64>(1000, resta)));
    resultado = UltimoPesoLido;
  }
  return resultado;
}

double TVOZaBALClass::LePeso(int MillisecTimeOut) {
  // The choice rests on ModeloStr, so a derived driver that leaves the default name also gets the
  // repeating read. The others make one attempt.
  if (ModeloStr == QLatin1String("Generica")) return AguardarRespostaPeso(MillisecTimeOut, true);
  SolicitarPeso();
  VOZaDeviceUtil::Dormir(200);
  LeSerial(MillisecTimeOut);
  return UltimoPesoLido;
}

double TVOZaBALClass::InterpretarRepostaPeso(const QByteArray& aResposta) {
  if (aResposta.isEmpty()) return 0;
  if (PosIni == 0 && PosFim == 0) return 0;
  // PosFim is a length, not an end position: with PosIni 2 and PosFim 5, STX followed by "01250"
  // yields "01250", a weight of 1.25.
  const QString campo = Copiar(Texto(aResposta), PosIni, PosFim).trimmed();
  try {
    return ConversaoPadrao(campo, 1000);
  } catch (const EVOZaConversaoException&) {
    // A field that is neither a number nor a status letter gives 0.
    return MapearLetra(campo, 0);
  }
}

// ---------------------------------------------------------------- component

TVOZaBAL::TVOZaBAL(QObject* AOwner) : TVOZaComponent(AOwner), fsDevice(std::make_unique<RERUzAvavod>(this)) {
  fsDevice->SubComponente = true;
  fsDevice->setObjectName(QStringLiteral("VOZaDevice"));
  fsDevice->SetTimeOut(1);
  fsDevice->SetPorta(QStringLiteral("COM1"));
  // Needs fsDevice, which the driver's constructor asks for. The accessors use fsBAL unchecked, so
  // even balNenhum gets a driver.
  fsBAL = CriarDriverBAL(balNenhum, *this);
  fsTimer.setSingleShot(false);
  fsTimer.setInterval(fsIntervalo);
  QObject::connect(&fsTimer, &QTimer::timeout, this, [this] { MonitorarTimer(); });
}

TVOZaBAL::~TVOZaBAL() {
  try {
    Desativar();
  } catch (...) {
  }
  fsTimer.stop();
  // Released while the device it points to still exists.
  fsBAL.reset();
}

void TVOZaBAL::SetModelo(TVOZaBALModelo AValue) {
  if (AValue == fsModelo) return;
  if (fsAtivo) throw Exception(TextoNativo(QStringLiteral("Não é possível mudar o Modelo com VOZaBAL Ativo")));
  // These values live in the driver, so they are saved before it is destroyed and handed to its
  // successor.
  const QString arq = fsBAL->ArqLOG;
  const int ini = fsBAL->PosIni;
  const int fim = fsBAL->PosFim;
  fsBAL.reset();
  fsBAL = CriarDriverBAL(AValue, *this);
  // A window the component never had (both 0) leaves the driver's own
  // (Libratek reads characters 7 to 15), which would otherwise be lost.
  if (ini != 0 || fim != 0) {
    fsBAL->PosIni = ini;
    fsBAL->PosFim = fim;
  }
  fsBAL->ArqLOG = arq;
  fsModelo = AValue;
}

void TVOZaBAL::AplicarTimer() {
  const bool ligar = fsMonitorarBalanca && fsAtivo && fsIntervalo > 0;
  // Starting a running timer would begin its interval anew, so it is left alone.
  if (ligar && !fsTimer.isActive())
    fsTimer.start();
  else if (!ligar)
    fsTimer.stop();
}

void TVOZaBAL::SetIntervalo(int AValue) {
  // A negative interval becomes 0, which AplicarTimer treats as monitoring switched off.
  fsTimer.setInterval(std::max(0, AValue));
  fsIntervalo = fsTimer.interval();
  AplicarTimer();
}

void TVOZaBAL::SetMonitorarBalanca(bool AValue) {
  fsMonitorarBalanca = AValue;
  SetIntervalo(fsIntervalo);
}

void TVOZaBAL::SetAtivo(bool AValue) {
  if (AValue)
    Ativar();
  else
    Desativar();
}

void TVOZaBAL::Ativar() {
  if (fsAtivo) return;
  fsBAL->Ativar();
  // Set only after the driver has opened, because AplicarTimer starts the timer on the strength of
  // this flag.
  fsAtivo = true;
  SetIntervalo(fsIntervalo);
}

void TVOZaBAL::Desativar() {
  if (!fsAtivo) return;
  // Stopped directly, since AplicarTimer would still see fsAtivo as true here.
  fsTimer.stop();
  fsBAL->Desativar();
  fsAtivo = false;
}

void TVOZaBAL::SolicitarPeso() { fsBAL->SolicitarPeso(); }

double TVOZaBAL::InterpretarRepostaPeso(const QByteArray& aResposta) { return fsBAL->InterpretarRepostaPeso(aResposta); }

// Weighs once and puts the active and monitoring states back as they were, also on an exception: a
// closed component is opened for the reading and closed again.
double TVOZaBAL::LePeso(int MillisecTimeOut) {
  const bool eraAtivo = fsAtivo;
  const bool monitorava = fsMonitorarBalanca;
  double r = 0;
  auto restaurar = [&] {
    if (eraAtivo)
      Ativar();
    else
      Desativar();
    SetMonitorarBalanca(monitorava);
  };
  try {
    // Keeps a timer tick from taking the answer this call is waiting for.
    SetMonitorarBalanca(false);
    if (!fsAtivo) Ativar();
    r = fsBAL->LePeso(MillisecTimeOut);
    // Called before the states are restored, so the port is still open for the handler.
    if (OnLePeso) OnLePeso(fsBAL->UltimoPesoLido, fsBAL->UltimaResposta);
  } catch (...) {
    restaurar();
    throw;
  }
  restaurar();
  return r;
}

void TVOZaBAL::MonitorarTimer() {
  // Paused so that a read longer than the interval does not overlap the next tick. AplicarTimer
  // then looks at the flags again, so a handler that switched monitoring off is respected.
  fsTimer.stop();
  // No request is sent: only bytes that have already arrived start a read, which then has 500 ms
  // to complete the frame.
  if (fsDevice->Ativo() && fsDevice->BytesParaLer() > 0) {
    fsBAL->LeSerial(500);
    if (OnLePeso) OnLePeso(fsBAL->UltimoPesoLido, fsBAL->UltimaResposta);
  }
  AplicarTimer();
}

// ---------------------------------------------------------------- drivers by model

std::unique_ptr<TVOZaBALClass> CriarDriverBAL(TVOZaBALModelo AModelo, TVOZaBAL& AOwner) {
  QObject* o = &AOwner;
  // A model added to TVOZaBALModelo needs its own case; without one it silently gets the generic
  // driver.
  switch (AModelo) {
    case balFilizola: return std::make_unique<TVOZaBALFilizola>(o);
    case balToledo: return std::make_unique<TVOZaBALToledo>(o);
    case balToledo2090: return std::make_unique<TVOZaBALToledo2090>(o);
    case balToledo2180: return std::make_unique<TVOZaBALToledo2180>(o);
    case balUrano: return std::make_unique<TVOZaBALUrano>(o);
    case balLucasTec: return std::make_unique<TVOZaBALLucasTec>(o);
    case balMagna: return std::make_unique<TVOZaBALMagna>(o);
    case balDigitron: return std::make_unique<TVOZaBALDigitron>(o);
    case balMagellan: return std::make_unique<TVOZaBALMagellan>(o);
    case balUranoPOP: return std::make_unique<TVOZaBALUranoPOP>(o);
    case balLider: return std::make_unique<TVOZaBALLider>(o);
    case balRinnert: return std::make_unique<TVOZaBALRinnert>(o);
    case balMuller: return std::make_unique<TVOZaBALMuller>(o);
    case balSaturno: return std::make_unique<TVOZaBALSaturno>(o);
    case balAFTS: return std::make_unique<TVOZaBALAFTS>(o);
    case balLibratek: return std::make_unique<TVOZaBALLibratek>(o);
    case balMicheletti: return std::make_unique<TVOZaBALMicheletti>(o);
    case balAlfa: return std::make_unique<TVOZaBALAlfa>(o);
    case balToledo9091_8530_8540: return std::make_unique<TVOZaBALToledo9091_8530_8540>(o);
    case balWeightechWT1000: return std::make_unique<TVOZaBALWeightechWT1000>(o);
    case balMarelCG62XL: return std::make_unique<TVOZaBALMarelCG62XL>(o);
    case balWeightechWT3000_ABS: return std::make_unique<TVOZaBALWeightechWT3000_ABS>(o);
    case balToledo2090N: return std::make_unique<TVOZaBALToledo2090N>(o);
    case balToledoBCS21: return std::make_unique<TVOZaBALToledoBCS21>(o);
    case balPrecision: return std::make_unique<TVOZaBALPrecision>(o);
    case balDigitron_UL: return std::make_unique<TVOZaBALDigitron_UL>(o);
    default: return std::make_unique<TVOZaBALClass>(o);
  }
}
