#pragma once
// The Sweda STX family for the simulated fiscal printer: a command is STX,
// sequence, "NN|param...", ETX, check byte; the printer acknowledges it with
// one byte (ACK, or NAK for a bad check byte) and answers with blocks STX,
// sequence, task, type, four-digit code, data, ETX, check byte, sending the
// next block of the answer only after the host's ACK (a NAK repeats it).
// Registers are read with "34|name"; the bare "34" gives the state letters
// and the status bytes.

#include "testsupport/SimuladorECF.h"

namespace testsupport {

class ProtocoloSwedaSTX : public ProtocoloECF {
 public:
  std::optional<QByteArray> ExtrairQuadro(QByteArray& Entrada) override;
  bool Controle(const QByteArray& Quadro) const override { return Quadro.size() == 1; }
  QByteArray Responder(const QByteArray& Quadro, EstadoImpressora& E) override;
  // Silencio: nothing; Nak: a NAK byte; Erro: a final block with Codigo;
  // Espera: NumPedacos progress notices (code 98) before the answer; Aviso: a
  // notice with Codigo as the whole answer; SomaErrada: the answer's first
  // block with a wrong check byte NumPedacos times; SequenciaAlheia: a block
  // of another sequence before the answer; Papel: the status answer with
  // Codigo as its first status byte; Bruta: Bytes after the ACK.
  QByteArray Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) override;

  // An answer block, check byte included.
  static QByteArray Bloco(quint8 Seq, const QByteArray& Tarefa, char Tipo, int Codigo, const QByteArray& Dados);
  // The command text of a frame ("02|1,000|...").
  static QByteArray Texto(const QByteArray& Quadro);
  QByteArray Legivel(const QByteArray& Quadro) const override { return Texto(Quadro); }
  // The data of a register as this printer lays it out (E.Registradores first).
  QByteArray Registrador(const QByteArray& Nome, const EstadoImpressora& E) const;

  // The protocol version letter of register I1.
  char VersaoProtocolo = 'E';
  // The bytes the host acknowledged the blocks with since the last command
  // frame, in order (ACK 6, NAK 21).
  QByteArray Confirmacoes;

 private:
  QList<QByteArray> Executar(const QByteArray& Quadro, EstadoImpressora& E, quint8 PrimeiroStatus = 0);
  QByteArray Primeiro(QList<QByteArray> Blocos);
  QList<QByteArray> fFila;
  QByteArray fUltimo;
  int fSomasErradas = 0;
};

}  // namespace testsupport
