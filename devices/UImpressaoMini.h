#pragma once
// UImpressaoMini: a printout for the receipt printer kept as data - lines
// with their fonts - and its printing on the station's printer.  The printer
// comes from TMiniImpressoraFactory (the station settings), or from the
// source a test installs with SetOrigemImpressora.  A printout is built
// first and sent afterwards, so what it says does not depend on the printer.

#include "devices/UMiniImpressora.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ImpressaoMini {

struct TLinha {
  QString Texto;
  std::optional<TFonteMiniImpressora> Fonte;  // none: AddTexto without a font
};
using TImpressao = std::vector<TLinha>;

// The texts alone, in order.
QStringList Textos(const TImpressao& impressao);

// True when the station has a receipt printer (setting Fabricante not 3).
bool TemMiniImpressora();

// The fonts the receipts share: the title (centred, expanded, bold, double
// height), a section (centred, bold), a message (centred).
TFonteMiniImpressora FonteTitulo();
TFonteMiniImpressora FonteCentroNegrito();
TFonteMiniImpressora FonteCentro();

// Where printers come from; null: TMiniImpressoraFactory.  Gives the one replaced.
using TOrigemImpressora = std::function<std::unique_ptr<AMiniImpressora>()>;
TOrigemImpressora SetOrigemImpressora(TOrigemImpressora origem);

// A new printer from the installed source or the factory; raises
// "O modelo de mini-impressora configurado não é conhecido." when the model
// gives none.
std::unique_ptr<AMiniImpressora> CriarImpressora();

// Adds every line to a new printer, prints clearing the buffer and frees
// the printer (also on failure).  With no receipt printer configured it
// prints nothing and says nothing.  A printer that cannot be created or
// fails raises to the caller.
void Imprimir(const TImpressao& impressao);

}  // namespace ImpressaoMini
