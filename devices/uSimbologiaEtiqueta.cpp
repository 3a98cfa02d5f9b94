#include "devices/uSimbologiaEtiqueta.h"

#include "voza/base/VOZaUtilTexto.h"
#include "voza/base/VOZaValidador.h"

namespace {

// An EAN of that length whose last digit is the check digit of the others.
bool EANValido(const QString& t, int ATamanho) {
  return t.size() == ATamanho && SoNumeros(t) && CalcularDigitoGTIN(t.left(ATamanho - 1)) == t.right(1);
}

}  // namespace

TSimbologiaEtiqueta SimbologiaEtiqueta(const QString& ACodigo) {
  if (EANValido(ACodigo, 13)) return TSimbologiaEtiqueta::EAN13;
  if (EANValido(ACodigo, 8)) return TSimbologiaEtiqueta::EAN8;
  return TSimbologiaEtiqueta::Code128;
}

TVOZaTipoCodBarra TipoCodBarraEtiqueta(const QString& ACodigo) {
  switch (SimbologiaEtiqueta(ACodigo)) {
    case TSimbologiaEtiqueta::EAN13: return barEAN13;
    case TSimbologiaEtiqueta::EAN8: return barEAN8;
    case TSimbologiaEtiqueta::Code128: break;
  }
  return barCODE128;
}

TBarcodeType TipoDesenhoEtiqueta(const QString& ACodigo) {
  switch (SimbologiaEtiqueta(ACodigo)) {
    case TSimbologiaEtiqueta::EAN13: return bcCodeEAN13;
    case TSimbologiaEtiqueta::EAN8: return bcCodeEAN8;
    case TSimbologiaEtiqueta::Code128: break;
  }
  // Digits alone pack two a symbol; anything else goes character by character.
  return SoNumeros(ACodigo) ? bcCode128C : bcCode128B;
}
