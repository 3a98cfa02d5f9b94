#pragma once
// The Daruma family for the simulated fiscal printer.  An FS command (first
// byte 0x1C) is taken when the XOR of all its bytes, the check byte
// included, is zero (a check byte of 0x1B-0x1D waits for the 0x00 after
// it); an ESC command when CR ends what arrived; a GS command is three
// bytes (GS ACK with its check byte, the others with CR).  Every answer is
// text from ':' to CR: an ESC refusal is ":E" and two digits; an FS answer
// is ':', the error (2 digits), the extended error (3), the warning (2), a
// status character and the data from position 10 on; a register read
// (FS 'R' 0xC8 and three digits) is ':' 0xC8, the three digits and the
// value.
//
// The family is chosen by the script: FS-345, FS-315 and FS-2000 keep
// quiet to FS commands; the MFD printer answers both sets and tells its
// model by register "082" ("010062" unless set).  Registers are served from
// EstadoImpressora::Registradores by their three digits ("139"), else from
// the state; a raw answer to an ESC or GS command can be set there as
// "esc:ef" or "gs:06" (the text between ':' and CR, ':' included).
//
// The MFD printer also keeps management reports (FS 'F' E6/E7/E8) and
// linked coupons (D4/D5/D6), their text going to Impresso, the X reading
// and Z reduction (EB, EA: refused with extended error 078 while a document
// is open), withdrawal and supply, and answers the returned readings (X,
// fiscal memory, MFD) with the texts of Registradores "lx", "lmf" and "mfd"
// up to FF CR.
//
// Faults: Silencio sends nothing; Erro refuses with Codigo (FS: error x
// 100000 + extended x 100 + warning; ESC: the two digits); Aviso carries
// out the command and answers with the warning Codigo; Papel answers error
// 50; Bruta sends the given bytes; Pedacos the answer (or the bytes) in
// pieces.

#include "testsupport/SimuladorECF.h"

namespace testsupport {

class ProtocoloDaruma : public ProtocoloECF {
 public:
  enum class Familia { FS345, FS315, FS2000, MFD };
  explicit ProtocoloDaruma(Familia AFamilia) : fFamilia(AFamilia) {}

  std::optional<QByteArray> ExtrairQuadro(QByteArray& Entrada) override;
  QByteArray Responder(const QByteArray& Quadro, EstadoImpressora& E) override;
  QByteArray Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) override;

  // The command of a frame: without its check byte (and 0x00) or its CR.
  static QByteArray Comando(const QByteArray& Quadro);
  QByteArray Legivel(const QByteArray& Quadro) const override { return Comando(Quadro); }
  // A frame as the driver sends it.
  static QByteArray Quadro(const QByteArray& Comando);
  // An FS answer.
  static QByteArray RespostaFS(int Erro, int Estendido, int Aviso, const QByteArray& Dados);

 private:
  QByteArray ResponderFS(const QByteArray& c, EstadoImpressora& E, int Aviso);
  QByteArray ResponderESC(const QByteArray& c, EstadoImpressora& E);
  QByteArray ResponderGS(const QByteArray& c, EstadoImpressora& E);
  QByteArray Registrador(const QByteArray& Numero, EstadoImpressora& E);
  Familia fFamilia;
};

}  // namespace testsupport
