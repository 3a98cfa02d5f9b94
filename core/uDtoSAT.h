#pragma once
// TSATDto: the CF-e data of one sale, filled from the sale before it is sent
// to the SAT and completed by the SAT's answer (number, access key, the
// equipment's serial number).  ISat: the configured SAT equipment (the type
// of SATGlobal), implemented by the SAT subsystem.

#include <QtCore/QString>

#include <cstdint>

class TSATDto {
 public:
  // Every field 0 or empty.
  void Clear() { *this = TSATDto(); }

  std::int32_t NumCFe = 0;
  QString Chave;
  std::int64_t NumSerie = 0;
};

// The last answer of the SAT.
struct TRespostaSAT {
  int Codigo = 0;
  QString Mensagem;
};

class ISat {
 public:
  virtual ~ISat() = default;
  // Sends the sale; true when the answer code is 6000, with Chave and NumCFe
  // filled.  May raise "Informe no mínimo um item." or "Valor pago inferior
  // ao valor da venda".
  virtual bool EnviarVenda(TSATDto& dto) = 0;
  virtual TRespostaSAT GetResposta() = 0;
  // Prints the CF-e extract (empty name: the CF-e just sent).
  virtual void ImprimirCFe(const QString& arquivo) = 0;
  // Cancels the CF-e stored in the file; true when the answer code is 7000.
  virtual bool Cancelar(const QString& arquivo) = 0;
  virtual void ImprimirCFeCancelado(const QString& arquivo) = 0;
};
