#pragma once
// The counter-sale screen's use of the card client (TEFGlobal).

#include "tef/uTEF.h"

#include <QtSql/QSqlDatabase>

#include <cstdint>

// TEF is switched on at the station and a client exists.
bool TEFAtivoVendaBalcao();
// A stored sale's card waits for its confirmation at the next start: no
// undo of the client runs meanwhile (it would undo that card too).
bool ConfirmacaoTEFPendente();
// With TEF on: undoes the unconfirmed transactions when asked (or, when they
// cannot be undone now, keeps them for the next start), then deletes the
// journal file and empties the list of transactions made.
void LimparTransacoesTEFVendaBalcao(bool finalizarPendentes);

// What became of the cards of a sale that was not stored.
enum class TDestinoCartoes { Nenhum, Desfeitos, Guardados };
// Undoes the cards approved for a sale that was not stored, or keeps them
// for the next start (which undoes them) when that cannot be done now; the
// journal is emptied either way, so no later finish confirms them.
TDestinoCartoes DesfazerCartoesVendaBalcao();
// The words that tell the cashier which (empty for none).
QString TextoDestinoCartoes(TDestinoCartoes destino);

class TVenda;

// TEF on, a client, and transactions made during this sale's payment.
bool TEFUsadoVendaBalcao();
// When tefUsado, for the stored sale: prints the receipts of the cards its
// payment recorded (the pass again until the last one reports done), then
// confirms each (tried again a few times), marks it printed and rewrites the
// journal, and undoes the rest.  A confirmation still refused is kept for
// the next start and the cashier told the sale is stored.
void ImprimirComprovantesTEFVendaBalcao(TVenda& venda, bool tefUsado);
// The stored sale a card's control number paid (0 when none); database
// errors raise.
std::int64_t VendaDoCartao(QSqlDatabase conexao, const QString& numeroControle);
// What the database holds of the sale of a card transaction: with its
// request's key, the sale whose card line recorded that key and number
// (stored when not cancelled and its lines add to the amount asked for;
// unknown when they add to another); without a key, by the number alone.
TSituacaoVendaCartao SituacaoVendaDoCartao(QSqlDatabase conexao, const TIdentidadeCartao& cartao);
// The TEF menu's prize redemption (COO 0, no control number) and the day's end.
void ResgatePremioTEFVendaBalcao();
void FinalizaDiaTEFVendaBalcao();
