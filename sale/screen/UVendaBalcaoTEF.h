#pragma once
// The counter-sale screen's use of the card client (TEFGlobal).

// TEF is switched on at the station and a client exists.
bool TEFAtivoVendaBalcao();
// With TEF on: finishes the pending transactions when asked, then deletes
// the journal file and empties the list of transactions made.
void LimparTransacoesTEFVendaBalcao(bool finalizarPendentes);

class TVenda;

// TEF on, a client, and transactions made during this sale's payment.
bool TEFUsadoVendaBalcao();
// When tefUsado: prints the receipts of the transactions made (each through
// TVenda::ImprimirTEF, the pass again until the last one reports done), then
// confirms each, marks it printed, rewrites the journal and finishes the
// pending transactions.
void ImprimirComprovantesTEFVendaBalcao(TVenda& venda, bool tefUsado);
// The TEF menu's prize redemption (COO 0, no control number) and the day's end.
void ResgatePremioTEFVendaBalcao();
void FinalizaDiaTEFVendaBalcao();
