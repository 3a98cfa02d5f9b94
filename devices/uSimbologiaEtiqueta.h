#pragma once
// The bar code a product label carries: the symbology that holds the
// product's code exactly as the register keeps it, so that a scanner reads
// back that code and the till sells that product.  A 13-digit code whose
// last digit is its check digit goes as EAN-13, such an 8-digit code as
// EAN-8, and every other code (an internal number, a 12-digit code, letters,
// a wrong check digit) as Code 128, which pads nothing and adds no digit a
// scanner would pass on.  Every label path (the printer languages, the
// vendor layouts, the A4 sheet) asks here.

#include "devices/AJBarcode.h"
#include "devices/VOZaETQ.h"

#include <QtCore/QString>

enum class TSimbologiaEtiqueta { EAN13, EAN8, Code128 };

TSimbologiaEtiqueta SimbologiaEtiqueta(const QString& ACodigo);
// The same choice for the label-printer component and for the drawn sheet.
TVOZaTipoCodBarra TipoCodBarraEtiqueta(const QString& ACodigo);
TBarcodeType TipoDesenhoEtiqueta(const QString& ACodigo);
