#pragma once
// The Epson family for the simulated fiscal printer: a command is STX,
// sequence, code, FS, extension, FS and each parameter, ETX and four
// hexadecimal digits of check sum, with ESC before the bytes 02, 03 and 1A
// to 1F of a field.  The printer acknowledges a frame with ACK (NAK for a bad
// check sum) and answers with a frame of the same sequence: printer status,
// fiscal status, an unused field, the return code, an empty field, then the
// data.  A NAK of the host makes it send its answer again.

#include "testsupport/SimuladorECF.h"

namespace testsupport {

class ProtocoloEpson : public ProtocoloECF {
 public:
  std::optional<QByteArray> ExtrairQuadro(QByteArray& Entrada) override;
  bool Controle(const QByteArray& Quadro) const override { return Quadro.size() == 1; }
  QByteArray Responder(const QByteArray& Quadro, EstadoImpressora& E) override;
  // Silencio: nothing; Nak: a NAK byte; Erro and Papel: the answer with the
  // return code Codigo (Papel: 0304 when 0), the state untouched; Espera:
  // NumPedacos wait frames before the answer; SequenciaAlheia: the answer
  // under another sequence first; SomaErrada: the answer with a wrong check
  // sum NumPedacos times; Aviso: the answer without the ACK before it;
  // Bruta: Bytes after the ACK.
  QByteArray Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) override;

  // A frame as text: "CODE|EXT|param|..." (hexadecimal code and extension,
  // parameters unescaped).
  static QByteArray Texto(const QByteArray& Quadro);
  QByteArray Legivel(const QByteArray& Quadro) const override { return Texto(Quadro); }
  // An answer frame with its check sum.
  static QByteArray Quadro(quint8 Seq, int StatusPrinter, int StatusFiscal, int Retorno, const QList<QByteArray>& Dados);
  static QByteArray Escape(const QByteArray& Campo);
  static QByteArray Soma(const QByteArray& Bytes);

  // The answer to the column query, the capabilities of 090A, the operator.
  int Colunas = 48;
  bool ImprimeCheque = false, LeCMC7 = false;
  QByteArray Operador = "1";
  // Status words in place of those the state gives (-1: from the state).
  int StatusPrinter = -1, StatusFiscal = -1;
  // The bytes the host acknowledged the answers with, in order (ACK 6, NAK 21).
  QByteArray Confirmacoes;
  // Gross sale of the day, in reais.
  double VendaBruta = 0;

 private:
  // Carries the command out: the return code and the data of the answer.
  int Executar(const QByteArray& Quadro, EstadoImpressora& E, QList<QByteArray>& Dados);
  QByteArray Normal(const QByteArray& Quadro, EstadoImpressora& E, int Forcado = -1);
  int PalavraFiscal(const EstadoImpressora& E) const;
  QByteArray fUltimo;
  int fSomasErradas = 0;
};

}  // namespace testsupport
