#pragma once
// UComprovanteEstoque: the 48-column receipts of the stock screens (the
// transfer receipt and the delivery receipt of a consumption request) as
// lines with their fonts, and their printing on the station's receipt
// printer.
//
// A receipt is built as data first, so what it says does not depend on the
// printer; ImprimirComprovante then sends it to the printer that
// TMiniImpressoraFactory makes from the station settings (or the one a
// test installs with SetOrigemImpressora), prints it clearing the
// buffer, and releases the printer.

#include "devices/UMiniImpressora.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct TLinhaComprovante {
  bool Imagem = false;  // the printer's stored picture (logo) in place of text
  QString Texto;
  std::optional<TFonteMiniImpressora> Fonte;  // none: AddTexto without font
};
using TComprovante = std::vector<TLinhaComprovante>;

namespace ComprovanteEstoque {

constexpr int kColunas = 48;

// Fonts of the receipts.
TFonteMiniImpressora FonteTitulo();        // centred, expanded, bold, double height
TFonteMiniImpressora FonteCentroNegrito();  // centred, bold
TFonteMiniImpressora FonteNegrito();
TFonteMiniImpressora FonteDireita();

// A number with 2 decimals and thousands separators ("1.234,50").
QString Numero(Currency valor);
// A quantity as a plain number: decimal comma, no trailing zeros ("2", "1,5").
QString Quantidade(Currency valor);
// The month's name in capitals ("JANEIRO" … "DEZEMBRO").
QString NomeMes(int mes);
// "(" digits 1-2 ")" digits 3-6 "-" digits 7-10 of the telephone digits.
QString Telefone(const QString& digitos);

// True when the station has a receipt printer (setting Fabricante not 3).
bool TemMiniImpressora();

// Where printers come from; null: TMiniImpressoraFactory.  Gives the one replaced.
using TOrigemImpressora = std::function<std::unique_ptr<AMiniImpressora>()>;
TOrigemImpressora SetOrigemImpressora(TOrigemImpressora origem);

// Prints the receipt and releases the printer.  Raises when there is no
// printer or it fails; the caller shows "Mini-Impressora Não CONECTADA".
void ImprimirComprovante(const TComprovante& comprovante);

}  // namespace ComprovanteEstoque
