#pragma once
// pcnNFeIni: the INI form of one NF-e or NFC-e, read into the model and
// written from it.  Reader and writer walk the same tables of rows (section,
// keys read in their precedence, key written, member, kind, default), so the
// two agree on every member both of them know.
//
// Reading follows the form's own rules over the lines of a TIniMemoria: names
// without regard to case, the later of two equal keys counts, a header with no
// key below it is no section, integers also as "0x…" or "$…".  Missing
// sections and keys give the defaults, bad numbers 0, unknown codes the
// table's first member; an unparsable date, and a text that is no integer
// where one is required (qVol, nAdicao, dia, the ISSQN cMunFG), raise with
// the offending text and leave what was read before in the model.
//
// Writing: CR LF after every line, no empty line, numbers and dates in the
// program's regional form; CR, LF and the backslash of a value are written as
// \x0D, \x0A and \x5C, which the text reading decodes back.
#include "dfe/nfe/pcnNFe.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QString>

// The configured values the reader falls back to.
struct TPadroesIniNFe {
  QString Versao;  // "4.00"
  QString tpEmis;  // "1"
  QString tpAmb;   // "2"
};

// Fills NFe from the lines of Ini (nothing is cleared first; list entries are appended).
void LerIniNFe(TNFe& NFe, const TIniMemoria& Ini, const TPadroesIniNFe& Padroes);
// The INI text of NFe; raises EVOZaDFeException for a list of more than 999 entries.
QString GerarIniNFe(const TNFe& NFe);
