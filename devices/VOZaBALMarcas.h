/*
 * Gives each scale protocol its own subclass of TVOZaBALClass, which overrides only the steps
 * where that scale differs. Quadro finds the end of an answer in the received bytes, SolicitarPeso
 * sends the request, and InterpretarRepostaPeso turns the answer into a weight or a negative code.
 * Classes that need another reading cycle also replace LePeso or LeSerial. Quadro and
 * InterpretarRepostaPeso of a class must agree on the terminator, so change them together.
 */
#pragma once
// VOZaBALMarcas: the scale drivers of the other brands (Filizola, Urano,
// Rinnert, Muller, LucasTec, Magna, Digitron, Lider, Saturno, AFTS,
// Libratek, Micheletti, Alfa, Weightech, Marel and Precision).

#include "devices/VOZaBAL.h"

class TVOZaBALFilizola : public TVOZaBALClass {
 public:
  explicit TVOZaBALFilizola(QObject* AOwner);
  TQuadro Quadro(const QByteArray& a) const override;
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALUrano : public TVOZaBALClass {
 public:
  explicit TVOZaBALUrano(QObject* AOwner);
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

// Has the same ModeloStr as TVOZaBALUrano, so the model name does not tell the two apart. Its
// LePeso blocks for a fixed pause in addition to the timeout.
class TVOZaBALUranoPOP : public TVOZaBALClass {
 public:
  explicit TVOZaBALUranoPOP(QObject* AOwner);
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALRinnert : public TVOZaBALClass {
 public:
  explicit TVOZaBALRinnert(QObject* AOwner);
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

// Parses like TVOZaBALRinnert, except that a field not closed by ETX is filtered first.
class TVOZaBALMuller : public TVOZaBALClass {
 public:
  explicit TVOZaBALMuller(QObject* AOwner);
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALLucasTec : public TVOZaBALClass {
 public:
  explicit TVOZaBALLucasTec(QObject* AOwner);
  // Four CR-terminated lines; the last three must agree.
  void LeSerial(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;

 protected:
  // The same text that Libratek's LeSerial hands to its final log call, so these logs share one
  // form.
  QString SeparadorLogLeitura() const override { return QStringLiteral(" , Resposta: "); }
};

class TVOZaBALMagna : public TVOZaBALClass {
 public:
  explicit TVOZaBALMagna(QObject* AOwner);
  TQuadro Quadro(const QByteArray& a) const override;
  void SolicitarPeso() override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALDigitron : public TVOZaBALClass {
 public:
  explicit TVOZaBALDigitron(QObject* AOwner);
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

// Independent of TVOZaBALDigitron although both use divisor 100 and -9 as fallback; a change in
// one does not reach the other.
class TVOZaBALDigitron_UL : public TVOZaBALClass {
 public:
  explicit TVOZaBALDigitron_UL(QObject* AOwner);
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALLider : public TVOZaBALClass {
 public:
  explicit TVOZaBALLider(QObject* AOwner);
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
 protected:
  QString SeparadorLogLeitura() const override { return QStringLiteral(" , Resposta: "); }
};

class TVOZaBALSaturno : public TVOZaBALClass {
 public:
  explicit TVOZaBALSaturno(QObject* AOwner);
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALAFTS : public TVOZaBALClass {
 public:
  explicit TVOZaBALAFTS(QObject* AOwner);
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

// The one driver here without InterpretarRepostaPeso: its LeSerial parses the answer itself and
// must set UltimoPesoLido, which LePeso tests after each read.
class TVOZaBALLibratek : public TVOZaBALClass {
 public:
  explicit TVOZaBALLibratek(QObject* AOwner);
  void SolicitarPeso() override;
  double LePeso(int MillisecTimeOut) override;
  void LeSerial(int MillisecTimeOut) override;
};

class TVOZaBALMicheletti : public TVOZaBALClass {
 public:
  explicit TVOZaBALMicheletti(QObject* AOwner);
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALAlfa : public TVOZaBALClass {
 public:
  explicit TVOZaBALAlfa(QObject* AOwner);
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

// Differs from the WT3000_ABS driver in line length and field position only; both use the same
// helper, so a change there affects both.
class TVOZaBALWeightechWT1000 : public TVOZaBALClass {
 public:
  explicit TVOZaBALWeightechWT1000(QObject* AOwner);
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALWeightechWT3000_ABS : public TVOZaBALClass {
 public:
  explicit TVOZaBALWeightechWT3000_ABS(QObject* AOwner);
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALMarelCG62XL : public TVOZaBALClass {
 public:
  explicit TVOZaBALMarelCG62XL(QObject* AOwner);
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

// Sends no request, and takes CR as the end of an answer.
class TVOZaBALPrecision : public TVOZaBALClass {
 public:
  explicit TVOZaBALPrecision(QObject* AOwner);
  TQuadro Quadro(const QByteArray& a) const override;
  void SolicitarPeso() override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

