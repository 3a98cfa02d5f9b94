#pragma once
// The Bematech family for the simulated fiscal printer: a frame is STX, the
// length (block + 2, low byte first), the block (ESC or FS, then the
// command) and the 16-bit sum of the block; a frame of a wrong sum, or a
// frame of the extended framing sent to an older printer, gets a NAK.  A
// command is taken with one ACK byte, then answered with its data and the
// status bytes (ST1, ST2, and ST3 low and high on printers of the extended
// protocol).
//
// Registers are served from EstadoImpressora::Registradores by their
// number ("41"), as the bytes the printer sends; a few come from the state
// when not set there (clock, serial number, version, counters, state flags).
// A register set to "!" (or unknown) is refused with ST1 bit 2 ("Comando
// inexistente"; ST3 1 on the extended protocol).
//
// The answers to "X" and ">7" (the last reduction's data) are the
// registers "X" and ">7"; the readings sent through the port ("E", the
// fiscal-memory readings closed by "r" or "R", ">E...") answer TextoLeitura
// in the variable layout (status bytes, text, ETX).  X reading, Z reduction,
// report and linked-coupon lines and cheques print into Impresso; register
// 65 tells an open non-fiscal receipt, report or linked coupon.
//
// Faults: Silencio sends nothing, Nak a NAK, Bruta the given bytes in place
// of ACK and answer, Pedacos the given bytes (or the answer) in pieces, Erro
// the ACK, zeros in place of the data and the status bytes of Codigo
// (ST1 = bits 0-7, ST2 = bits 8-15, ST3 = bits 16-31), Papel paper end.

#include "testsupport/SimuladorECF.h"

namespace testsupport {

class ProtocoloBematech : public ProtocoloECF {
 public:
  explicit ProtocoloBematech(bool AEstendido) : fEstendido(AEstendido) {}

  std::optional<QByteArray> ExtrairQuadro(QByteArray& Entrada) override;
  QByteArray Responder(const QByteArray& Quadro, EstadoImpressora& E) override;
  QByteArray Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) override;

  // The command of a frame: its block without the prefix byte.
  static QByteArray Comando(const QByteArray& Quadro);
  QByteArray Legivel(const QByteArray& Quadro) const override { return Comando(Quadro); }
  // A frame as the driver sends it.
  static QByteArray Quadro(const QByteArray& Bloco);
  // Packed decimal of a digit text (an odd count gets a leading zero).
  static QByteArray BCD(const QByteArray& Digitos);
  // Data bytes the answer to a command carries (-1: a variable answer).
  static int TamanhoResposta(const QByteArray& Comando);

 private:
  QByteArray Dados(const QByteArray& Comando, EstadoImpressora& E, bool& Recusado);
  QByteArray Status(int ST1, int ST2, int ST3) const;
  bool fEstendido;
};

}  // namespace testsupport
