#pragma once
// The EscECF family for the simulated fiscal printer.  A command is SOH,
// sequence, code, extension, the length of the parameters (low byte first),
// the parameters each ended by "|", and the low byte of the sum from the
// sequence on.  The printer takes a command with ACK (NAK, category 15 and
// reason 2, for a bad sum) and keeps its answer in blocks: ENQ and a block
// number asks for one; the last block has bit 0 of its first return byte
// set.  SYN is answered with SYN and the sequence of the last command
// taken.  Registers (command 26, "register|index") come from
// EstadoImpressora::Registradores by "register|index" (the answer fields as
// they travel, "a|b|"), else from the state.
//
// Faults (on command frames): Silencio sends nothing; Erro takes the
// command without carrying it out and answers category Codigo / 1000 with
// reason Codigo % 1000; Papel answers category 12; Nak a NAK (category
// Codigo / 1000, reason Codigo % 1000; 15 and 1 when 0); Espera NumPedacos
// WAK frames in place of the ACK (the command is not taken); SequenciaAlheia
// the first block under another sequence; SomaErrada the first block with a
// wrong sum; Bruta the bytes after the ACK.

#include "testsupport/SimuladorECF.h"

namespace testsupport {

class ProtocoloEscECF : public ProtocoloECF {
 public:
  std::optional<QByteArray> ExtrairQuadro(QByteArray& Entrada) override;
  bool Controle(const QByteArray& Quadro) const override {
    return !Quadro.isEmpty() && (Quadro.at(0) == 0x16 || Quadro.at(0) == 0x05);
  }
  QByteArray Responder(const QByteArray& Quadro, EstadoImpressora& E) override;
  QByteArray Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) override;

  // A command frame taken apart: code and parameters.
  struct Pedido {
    quint8 Seq = 0, Cmd = 0, Ext = 0;
    QList<QByteArray> Params;
  };
  static Pedido Ler(const QByteArray& Quadro);
  // "code|param|param|" of a frame, for the tests' comparisons.
  static QByteArray Texto(const QByteArray& Quadro);
  QByteArray Legivel(const QByteArray& Quadro) const override { return Texto(Quadro); }
  // A command frame as the host sends it.
  static QByteArray Comando(quint8 Seq, quint8 Cmd, const QList<QByteArray>& Params);
  // An answer block.
  static QByteArray Bloco(quint8 Seq, quint8 Cmd, quint8 Cat, const QByteArray& Ret, const QByteArray& Brs);

  // The sequence of the last command taken (the answer to SYN).
  quint8 UltimaSeq = 0x40;
  // Fields per answer block (0: one block).
  int CamposPorBloco = 0;
  // Decimals of price and quantity the printer reports.
  int DecimaisPreco = 2, DecimaisQtd = 3;
  // Gross sale of the day, in reais.
  double VendaBruta = 0;
  // The maker's state bits of register 16|5 (RET Fabricante).
  quint8 Fabricante = 0;

 private:
  // Carries the command out: the category, reason and fields of the answer.
  void Executar(const Pedido& p, EstadoImpressora& E, int& Cat, int& Ret, QList<QByteArray>& Campos);
  QList<QByteArray> Registrador(const QByteArray& Nome, EstadoImpressora& E);
  QByteArray Aceitar(const Pedido& p, int Cat, int Ret, const QList<QByteArray>& Campos);
  QList<QByteArray> fBlocos;
  bool fAlheia = false, fSomaErrada = false;
};

}  // namespace testsupport
