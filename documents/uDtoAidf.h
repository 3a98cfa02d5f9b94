#pragma once
// TAidfDto: one numbering series of table aidfs: for printed documents (model
// 1 notes "NF1", consumer sale notes "NFVC") the printing authorisation (AIDF)
// with its number range and validity; for the electronic documents the series
// with the last number used, the AIDF code then being the species itself.
// TListaAidfs: an owning list of them.

#include "core/uListaDto.h"
#include "core/uReturnCustom.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <cstdint>

class TAidfDto {
 public:
  // Texts empty, numbers 0, dates not set.
  void Clear() { *this = TAidfDto(); }
  // Whether a document with this number may be issued on this date under this
  // authorisation: the number inside [NumInicial, NumFinal], then the date
  // inside [DtInicio, DtFim] (a date not set is no limit); the first failure
  // gives HasError with its message, success Value true.
  TReturnBoolean CanInsertInvoice(std::int32_t numero, const QDate& data) const;

  QString Aidf;
  QDate DtFim;
  QDate DtInicio;
  QString Especie;
  std::int32_t IdAidf = 0;
  std::int32_t NumFinal = 0;
  std::int32_t NumInicial = 0;
  QString Serie;
  std::int32_t UltimoNumero = 0;
};

class TListaAidfs : public TListaDto<TAidfDto> {};
