#pragma once
// VOZaBALToledo: the scale drivers for the Toledo protocols and the Magellan
// scanner-scale.  TVOZaBALToledo recognises four frame layouts by itself
// (A, B, C and the Ethernet one); the others read one fixed format each.

#include "devices/VOZaBAL.h"

class TVOZaBALToledo : public TVOZaBALClass {
 public:
  explicit TVOZaBALToledo(QObject* AOwner);
  TQuadro Quadro(const QByteArray& a) const override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
  QString fpProtocolo = QStringLiteral("Não Definido");
  int fpDecimais = 1000;

 protected:
  QString SufixoLogLeitura() const override;
};

class TVOZaBALToledo2090 : public TVOZaBALClass {
 public:
  explicit TVOZaBALToledo2090(QObject* AOwner);
  TQuadro Quadro(const QByteArray& a) const override;
  void SolicitarPeso() override;
  // Raises when the answer has fewer than two lines.
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALToledo2090N : public TVOZaBALClass {
 public:
  explicit TVOZaBALToledo2090N(QObject* AOwner);
  TQuadro Quadro(const QByteArray& a) const override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALToledo2180 : public TVOZaBALClass {
 public:
  explicit TVOZaBALToledo2180(QObject* AOwner);
  // Five CR-terminated lines; the last three must agree.
  void LeSerial(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALToledo9091_8530_8540 : public TVOZaBALClass {
 public:
  explicit TVOZaBALToledo9091_8530_8540(QObject* AOwner);
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TVOZaBALToledoBCS21 : public TVOZaBALClass {
 public:
  explicit TVOZaBALToledoBCS21(QObject* AOwner);
  TQuadro Quadro(const QByteArray& a) const override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
  int fpDecimais = 1000;
};

class TVOZaBALMagellan : public TVOZaBALClass {
 public:
  explicit TVOZaBALMagellan(QObject* AOwner);
  TQuadro Quadro(const QByteArray& a) const override;
  void SolicitarPeso() override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
  int fpDecimais = 1000;
};
