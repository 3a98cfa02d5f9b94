#pragma once
// Shorthands for the columns of a record class (inside a TDto subclass): the
// property P on column C, key kind Normal, no caption, default empty text, 0,
// day zero; amounts with 2 decimals, texts without a width.

#include "core/uDTO.h"

#define TARV_COLUNA_TEXTO(P, C) \
  TStringField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, QString(), -1};
#define TARV_COLUNA_INTEIRO(P, C) \
  TIntegerField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, 0};
#define TARV_COLUNA_VALOR(P, C) \
  TCurrencyField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, Currency(), 2};
#define TARV_COLUNA_DATAHORA(P, C)                                                              \
  TDateTimeField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, \
                   CampoUtil::DataHoraZero()};
