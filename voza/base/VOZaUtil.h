#pragma once
// VOZaUtil: the plain routines every VOZa unit stands on.  The unit is large,
// so its routines are kept in four headers by theme; include this one.

#include "voza/base/VOZaUtilTexto.h"    // text: padding, filters, accents, lines, text kinds
#include "voza/base/VOZaUtilBytes.h"    // bytes, files, code pages, sums and CRCs, libraries, programs
#include "voza/base/VOZaUtilNumeros.h"  // numbers, dates and versions
#include "voza/base/VOZaUtilMarkup.h"   // XML/HTML text search, entities, compression forwarders
