#pragma once
// pmdfeMDFeIni: the INI layout of one MDF-e read into the model, section by
// section in the layout's order.  Every key has a default, so a missing key
// never fails; codes the converters do not know give the first member of
// their enumeration.  A repeated group lives in sections named prefix +
// index (one, two or three digits, from 1; the parents' indexes first, three
// digits each) and ends at the first index whose section lacks the group's
// first key or holds "FIM" there (for the loading and route places, the
// unloading municipalities and the authorised parties an empty value too).
//
// The version of [infMDFe] becomes the configured layout version as well,
// for every later manifest.  A date-time that is not a date raises
// EVOZaConversaoException and leaves the model with what was read before.
#include "dfe/mdfe/pmdfeMDFe.h"

class TConfiguracoesMDFe;
class TLeitorIni;

// Fills MDFe from Ini (lists are appended to; nothing is cleared first).
void LerIniMDFe(TMDFe& MDFe, const TLeitorIni& Ini, TConfiguracoesMDFe& Configuracoes);
