#pragma once
// TNotasReferenciadas: one document a fiscal movement refers to (table
// notas_referenciadas): an NF-e, NFC-e or CF-e by its access key, a paper
// note by its issuer, model, series and number, or a fiscal-printer coupon by
// the printer's number and its COO.  TListaNotasReferenciadas: the owning list
// of a movement's references.

#include "core/uListaDto.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

// Kind of the referenced document; stored as its ordinal.
enum class TTipoNFRef { nfrSemTipo, nfrNFe, nfrNF, nfrCupom, nfrNFCe, nfrCFe };

class TNotasReferenciadas {
 public:
  // Everything zero or empty.
  void Clear() { *this = TNotasReferenciadas(); }
  std::unique_ptr<TNotasReferenciadas> Clone() const { return std::make_unique<TNotasReferenciadas>(*this); }

  std::int64_t IdNotasReferenciadas = 0;  // 0: the database assigns it
  std::int64_t IdMovimentacao = 0;
  TTipoNFRef Tipo = TTipoNFRef::nfrSemTipo;
  QString RefNFe;
  std::int32_t CUF = 0;
  QDate DtEmissao;  // not set: stored as NULL
  QString CNPJ;
  std::int32_t Modelo = 0;
  std::int32_t Serie = 0;
  std::int32_t NNF = 0;
  std::int32_t NECF = 0;
  std::int32_t NCOO = 0;
};

class TListaNotasReferenciadas : public TListaDto<TNotasReferenciadas> {
 public:
  std::unique_ptr<TListaNotasReferenciadas> Clone() const { return CloneDe(this); }
};
