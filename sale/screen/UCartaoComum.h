#pragma once
// What the card payment dialogs and the payment form share: the kind of
// card transaction of a payment line's NFC-e payment code, the short flag
// list of the stations in Ceará that still issue the old NF-e layout, and
// the looks of the list boxes of the dialogs.

#include "tef/uTEF.h"

#include <QtSql/QSqlDatabase>

#include <optional>

class QListWidget;
class QWidget;

namespace CartaoComum {

// 3 credit, 4 debit, 10 to 13 voucher; none for the codes no card pays
// (1 cash, 2 cheque, 5 store credit, 99 others and any other).
std::optional<TTipoTransacao> TipoTransacaoDoTPag(int tPag);

// The company is in "CE", ("NFe", "VersaoNFe") is 0 and ("NFCe",
// "ativado") is on: only the flags 1 to 4 and "99-Outros" exist there.
bool BandeirasListaCurta(QSqlDatabase conexao);

// The items of a dialog's list box 33 pixels high.
void ItensAltos(QListWidget* lista);
// The card dialogs' font.
void AplicarAparencia(QWidget* dialogo);

}  // namespace CartaoComum
