#pragma once
// The counter-sale screen's use of the card client (TEFGlobal).

// TEF is switched on at the station and a client exists.
bool TEFAtivoVendaBalcao();
// With TEF on: finishes the pending transactions when asked, then deletes
// the journal file and empties the list of transactions made.
void LimparTransacoesTEFVendaBalcao(bool finalizarPendentes);
