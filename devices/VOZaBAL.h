#pragma once
// VOZaBAL: the scale component TVOZaBAL and the driver base TVOZaBALClass.
// The component owns a device port and one driver per scale protocol; it
// weighs on demand (LePeso) or, with MonitorarBalanca, reads what the scale
// sends by itself on a timer and reports each answer through OnLePeso.
//
// Weight values: above 0 the weight; 0 no weight; -1 unstable; -2 negative;
// -10 overweight; -9 no valid answer.  No exception leaves a driver's read
// step.  Numbers are read under the fixed pt-BR record (decimal comma).
// Pauses and the clock go through VOZaDeviceUtil::Dormir / AgoraMs.

#include "devices/VOZaDevice.h"
#include "voza/base/VOZaBase.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <functional>
#include <memory>

enum TVOZaBALModelo : int {
  balNenhum,
  balFilizola,
  balToledo,
  balToledo2090,
  balToledo2180,
  balUrano,
  balLucasTec,
  balMagna,
  balDigitron,
  balMagellan,
  balUranoPOP,
  balLider,
  balRinnert,
  balMuller,
  balSaturno,
  balAFTS,
  balGenerica,
  balLibratek,
  balMicheletti,
  balAlfa,
  balToledo9091_8530_8540,
  balWeightechWT1000,
  balMarelCG62XL,
  balWeightechWT3000_ABS,
  balToledo2090N,
  balToledoBCS21,
  balPrecision,
  balDigitron_UL
};

// Fired after every completed read with the weight value and the raw answer.
using TVOZaBALLePeso = std::function<void(double Peso, const QByteArray& Resposta)>;

class TVOZaBAL;

// The driver base, and the driver of the generic model: the answer's
// characters PosIni (1-based), PosFim of them, read as the weight.
class TVOZaBALClass {
 public:
  // AOwner must be a TVOZaBAL: "Essa Classe deve ser instanciada por TVOZaBAL".
  explicit TVOZaBALClass(QObject* AOwner);
  virtual ~TVOZaBALClass();
  TVOZaBALClass(const TVOZaBALClass&) = delete;
  TVOZaBALClass& operator=(const TVOZaBALClass&) = delete;

  virtual double AguardarRespostaPeso(int MillisecTimeOut, bool Solicitar);
  virtual void Ativar();
  virtual void Desativar();
  virtual void SolicitarPeso();
  virtual void LeSerial(int MillisecTimeOut);
  virtual double LePeso(int MillisecTimeOut);
  virtual double InterpretarRepostaPeso(const QByteArray& aResposta);

  bool Ativo = false;
  QString ModeloStr = QStringLiteral("Generica");
  double UltimoPesoLido = 0;
  QByteArray UltimaResposta;
  QString ArqLOG;
  int PosIni = 0;
  int PosFim = 0;

  // The standard conversion: "." and "," become the decimal separator; with
  // it the field is read as a floating-point number, without it as an
  // integer divided by ADivisor.  Raises EVOZaConversaoException.
  static double ConversaoPadrao(const QString& ACampo, int ADivisor);
  // A floating-point number in the process's format (decimal comma), no
  // replacement; raises EVOZaConversaoException.
  static double LerFloat(const QString& ATexto);
  // An integer (leading blanks and a sign allowed); raises EVOZaConversaoException.
  static int LerInteiro(const QString& ATexto);
  // The letter mapping: "I" -1, "N" -2, "S" -10 (unless ComS is false), else AFallback.
  static double MapearLetra(const QString& ACampo, double AFallback, bool ComS = true);
  // "." and "," turned into the decimal separator.
  static QString TrocarSeparadores(const QString& ATexto);

  // Where the protocol's answer lies in what the port gave: from inicio up
  // to (not including) fim.  fim -1: no frame is whole yet; kPeloSilencio:
  // the protocol has no end mark, and its answer is whole when the line
  // falls silent after it.
  struct TQuadro {
    qsizetype inicio = 0;
    qsizetype fim = -1;
    // Begins at its own start mark (STX): whole for certain.  A frame read
    // from the start of a read is taken only when the line falls silent
    // after it, as a device that sends all the time may have been cut off
    // by the request.
    bool comInicio = false;
  };
  static constexpr qsizetype kPeloSilencio = -2;
  virtual TQuadro Quadro(const QByteArray& aRecebido) const;
  // The last frame of the bytes that begins at an STX (or, when the STX is
  // optional, right after the previous end mark, or at the start of a read
  // that began on a clean line) and ends at one of the end marks, which it
  // includes (with an LF right after a CR).  fim -1 when there is none.
  TQuadro QuadroTerminado(const QByteArray& aRecebido, const QByteArray& aFins, bool aStxObrigatorio) const;

 protected:
  RERUzAvavod& Device() const { return *fpDevice; }
  // " - hh:nn:ss:zzz TX -> " and the request, then discards pending bytes
  // (when asked) and sends it.
  void EnviarPedido(const QByteArray& APedido, bool ALimpar = true);
  void GravarLogRX(const QByteArray& AResposta, const QString& APrefixo = QStringLiteral(" - "));
  // "              UltimoPesoLido: " value, separator and answer (translated).
  void GravarLogFinal(const QString& ASeparador, const QByteArray& AResposta, const QString& ASufixo = QString());
  void GravarLog(const QString& ATexto);
  virtual QString SufixoLogLeitura() const { return QString(); }
  virtual QString SeparadorLogLeitura() const { return QStringLiteral(" - Resposta: "); }
  // Reads CR-terminated lines, the last ones of which must agree (Toledo 2180, LucasTec).
  void LerLinhasIguais(int MillisecTimeOut, int ALinhas, bool AMensagemNaResposta);
  // One answer read whole within the time-out: bytes are gathered while
  // they come until the protocol's frame is whole (Quadro), or, for a
  // protocol without an end mark, until the line falls silent; a scale that
  // sends all the time gives its last whole frame.  Raises when nothing
  // arrives and when the frame is not whole by the time-out: a cut frame is
  // never a weight.
  QByteArray LerResposta(int MillisecTimeOut);

 private:
  RERUzAvavod* fpDevice = nullptr;
  bool fpInicioLimpo = false;
};

class TVOZaBAL : public TVOZaComponent {
 public:
  explicit TVOZaBAL(QObject* AOwner = nullptr);
  ~TVOZaBAL() override;

  TVOZaBALModelo Modelo() const { return fsModelo; }
  // Replaces the driver; raises "Não é possível mudar o Modelo com VOZaBAL Ativo" while active.
  void SetModelo(TVOZaBALModelo AValue);
  QString Porta() const { return fsDevice->Porta(); }
  void SetPorta(const QString& AValue) { fsDevice->SetPorta(AValue); }
  int Intervalo() const { return fsIntervalo; }
  void SetIntervalo(int AValue);
  bool MonitorarBalanca() const { return fsMonitorarBalanca; }
  void SetMonitorarBalanca(bool AValue);
  QString ArqLOG() const { return fsBAL->ArqLOG; }
  void SetArqLOG(const QString& AValue) { fsBAL->ArqLOG = AValue; }
  int PosIni() const { return fsBAL->PosIni; }
  void SetPosIni(int AValue) { fsBAL->PosIni = AValue; }
  int PosFim() const { return fsBAL->PosFim; }
  void SetPosFim(int AValue) { fsBAL->PosFim = AValue; }
  RERUzAvavod& Device() { return *fsDevice; }
  TVOZaBALLePeso OnLePeso;

  bool Ativo() const { return fsAtivo; }
  void SetAtivo(bool AValue);
  TVOZaBALClass& BAL() { return *fsBAL; }
  QString ModeloStr() const { return fsBAL->ModeloStr; }
  double UltimoPesoLido() const { return fsBAL->UltimoPesoLido; }
  QByteArray UltimaResposta() const { return fsBAL->UltimaResposta; }
  bool TimerAtivo() const { return fsTimer.isActive(); }

  void Ativar();
  void Desativar();
  double LePeso(int MillisecTimeOut = 3000);
  void SolicitarPeso();
  double InterpretarRepostaPeso(const QByteArray& aResposta);

  // The tick of the monitoring timer (public so that a test can tick it).
  void MonitorarTimer();

 private:
  void AplicarTimer();

  TVOZaBALModelo fsModelo = balNenhum;
  std::unique_ptr<RERUzAvavod> fsDevice;
  std::unique_ptr<TVOZaBALClass> fsBAL;
  QTimer fsTimer;
  int fsIntervalo = 200;
  bool fsMonitorarBalanca = false;
  bool fsAtivo = false;
};

// The driver of a model (the generic one for balNenhum, balGenerica and any
// value outside the table), created with the component as owner.
std::unique_ptr<TVOZaBALClass> CriarDriverBAL(TVOZaBALModelo AModelo, TVOZaBAL& AOwner);

// Text positions as the scale protocols count them (1-based).
namespace VOZaBALTexto {
inline constexpr QChar STX{0x02}, ETX{0x03}, SOH{0x01}, LF{0x0A}, CR{0x0D}, ENQ{0x05};
// The answer's bytes as characters, one each.
inline QString Texto(const QByteArray& ABytes) { return QString::fromLatin1(ABytes); }
// Count characters from position P (below 1 counts from 1); never fails.
inline QString Copiar(const QString& S, int P, int Count) {
  if (P < 1) P = 1;
  if (Count <= 0 || P > S.size()) return QString();
  return S.mid(P - 1, Count);
}
// Position of the first occurrence at or after Inicio, 0 when absent.
inline int Pos(const QString& Sub, const QString& S, int Inicio = 1) {
  if (Inicio < 1) Inicio = 1;
  if (Inicio > S.size()) return 0;
  return static_cast<int>(S.indexOf(Sub, Inicio - 1)) + 1;
}
inline int Pos(QChar C, const QString& S, int Inicio = 1) { return Pos(QString(C), S, Inicio); }
inline int UltimaPos(const QString& Sub, const QString& S) { return static_cast<int>(S.lastIndexOf(Sub)) + 1; }
// The character at position P, a null character outside the text.
inline QChar Em(const QString& S, int P) { return P >= 1 && P <= S.size() ? S[P - 1] : QChar(); }
// The decimal separator of the regional settings.
inline QChar Separador() { return FormatoRegional().SeparadorDecimal; }
}  // namespace VOZaBALTexto
